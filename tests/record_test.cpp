/*
 * Checks how a record line of RecordList reaches the window and back again. showCurrentRecord
 * fills the edits, pick lists, memo and picture from the line at currentIndex, and
 * isRecordModified compares the controls against the snapshot in st.shown taken at that display.
 * storeCurrentRecord then rebuilds the line from the controls. Notes are key|text lines in
 * NoteList: the memo shows the second field of each line whose first field equals the record's
 * key, and writeBackNotes replaces those lines. Each test gets a fresh Harness, whose boxes,
 * loader and controls give scripted answers and record what the code did to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "editing/noteindex.h"
#include "editing/picklists.h"
#include "editing/record.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::recordLine;

// A record with every field set.
std::string fullRecord(const std::string& key, const std::string& name)
{
    // Each field is set and each pick-list index differs (1, 2, 3, 4, 0), so an index that lands
    // in the wrong list fails a check; a picture of "0" means no picture, so nothing is loaded.
    return recordLine({.key = key,
                       .name = name,
                       .style = "S-" + key,
                       .birthday = "12251998",
                       .retired = "01012000",
                       .purchaseDate = "03041999",
                       .sellDate = "05062001",
                       .purchasePrice = "4.50",
                       .sellPrice = "12",
                       .marketValue = "7.25",
                       .manufacturer = "1",
                       .generation = "2",
                       .general = "3",
                       .hangTag = "4",
                       .tushTag = "0",
                       .picture = "0"});
}

// Used to count the '|' separators: 15 of them means the sixteen fields from key to picture, with
// nothing lost or added.
int countOf(std::string_view text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

class RecordTest : public ::testing::Test {
protected:
    test::Harness h;

    // The checks made right after start read record 0 from the window, so start leaves the first
    // record on screen without a call to show.
    void start(const std::vector<std::string>& records, const std::vector<std::string>& notes = {})
    {
        h.startWith(records, notes);
    }
    // currentIndex is set directly with no bounds check, so callers pass an index that exists in
    // RecordList.
    void show(int index)
    {
        h.st.currentIndex = index;
        h.run([this] { showCurrentRecord(h.st); });
    }
    // Reads the field from the stored line, not from the control, so it shows what
    // storeCurrentRecord wrote.
    std::string stored(int index, int field) const { return getField(h.st.RecordList, index, field); }
};

TEST_F(RecordTest, ShowsTheRecordAtCurrentIndex)
{
    std::vector<std::string> records;
    for (int i = 0; i < 10; ++i)
        records.push_back(fullRecord("Key0000" + std::to_string(i), "Bear " + std::to_string(i)));
    // Only the Key00002 lines are shown: "Key00002|" gives an empty memo line, and "third|cut
    // here" keeps only the second field, "third".
    start(records, {"Key00002|first", "Key00005|other", "Key00002|", "Key00002|third|cut here"});
    // The scroll bars and image are set beforehand so the checks below prove that the display
    // resets them.
    h.hscroll.visible = h.vscroll.visible = true;
    h.beanimg.rect = {3, 4, 50, 60};

    show(2);

    // The label counts from one: index 2 of 10 records reads "Record 3 of 10".
    EXPECT_EQ(h.rlabel.value, "Record 3 of 10");
    EXPECT_EQ(h.nameedit.value, "Bear 2");
    EXPECT_EQ(h.styleedit.value, "S-Key00002");
    EXPECT_EQ(h.bdayedit.value, "12251998");
    EXPECT_EQ(h.rdayedit.value, "01012000");
    EXPECT_EQ(h.pdayedit.value, "03041999");
    EXPECT_EQ(h.sdayedit.value, "05062001");
    EXPECT_EQ(h.buyedit.value, "4.50");
    EXPECT_EQ(h.selledit.value, "12");
    EXPECT_EQ(h.valedit.value, "7.25");
    EXPECT_EQ(h.mfglist.index, 1);
    EXPECT_EQ(h.genlist.index, 2);
    EXPECT_EQ(h.condlist1.index, 3);
    EXPECT_EQ(h.condlist2.index, 4);
    EXPECT_EQ(h.condlist3.index, 0);
    EXPECT_EQ(h.memo.value, (std::vector<std::string>{"first", "", "third"}));
    EXPECT_FALSE(h.hscroll.visible);
    EXPECT_FALSE(h.vscroll.visible);
    EXPECT_EQ(h.beanimg.rect, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(h.beanimg.bitmap(), nullptr);
    EXPECT_FALSE(isRecordModified(h.st));
    EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(RecordTest, EmptyMoneyShowsAsZeroAndCountsAsUnchanged)
{
    // Fields 7 to 9 are empty; the edits show "0.00", and since that is what the snapshot holds,
    // the record is unchanged. Storing writes "0.00" for each, and the picture "0" comes back as
    // an empty last field.
    start({"AbcDefGh||||||||||0|0|0|0|0|0|"});
    EXPECT_EQ(h.buyedit.value, "0.00");
    EXPECT_EQ(h.selledit.value, "0.00");
    EXPECT_EQ(h.valedit.value, "0.00");
    EXPECT_FALSE(isRecordModified(h.st));

    storeCurrentRecord(h.st);
    EXPECT_EQ(h.st.RecordList.at(0), "AbcDefGh|||||||0.00|0.00|0.00|0|0|0|0|0|");
}

// The entry may be one that this run's a1.pvd lacks: the list shows none and
// says why, the record counts as unchanged and its next store keeps the
// position, unless the user picks an entry.
TEST_F(RecordTest, IndexNamingNoEntryLeavesTheListUnselectedAndKeepsThePosition)
{
    // Entry 9 is not in the manufacturer list, so the list has no selection, yet st.shown keeps 9
    // and a store writes "9" back until the user picks index 2.
    start({recordLine({.manufacturer = "9", .picture = "0"})});
    EXPECT_EQ(h.mfglist.index, -1);
    EXPECT_EQ(h.mfglist.hint, unknownEntryHint(9));
    EXPECT_EQ(h.st.shown.manufacturer, 9);
    EXPECT_FALSE(isRecordModified(h.st));

    storeCurrentRecord(h.st);
    EXPECT_EQ(stored(0, FManufacturer), "9");
    h.mfglist.setItemIndex(2);
    EXPECT_TRUE(isRecordModified(h.st));
    storeCurrentRecord(h.st);
    EXPECT_EQ(stored(0, FManufacturer), "2");
}

// A hand-edited index field must not stop the rest of the record from being
// shown, or the window would keep the previous record's notes and picture
// under this record's index.
TEST_F(RecordTest, IndexThatIsNoNumberIsReportedAfterTheWholeRecordIsShown)
{
    h.write("bean.png", "png");
    h.loader.sizes[h.file("bean.png")] = {40, 30};
    // "x2" is not a number; " 3" with its leading space still selects index 3; an empty tush tag
    // leaves that list unselected.
    start({fullRecord("GoodGood", "Good"), recordLine({.key = "BadBadBa",
                                                       .name = "Bad",
                                                       .manufacturer = "1",
                                                       .generation = "x2",
                                                       .hangTag = " 3",
                                                       .tushTag = "",
                                                       .picture = "bean.png"})},
          {"GoodGood|good note", "BadBadBa|bad note"});

    show(1);

    // Only "x2" is reported: the space before 3 and the empty field raise no message.
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "'x2' is not a valid integer value");
    EXPECT_EQ(h.nameedit.value, "Bad");
    EXPECT_EQ(h.genlist.index, -1);
    EXPECT_EQ(h.condlist2.index, 3);
    EXPECT_EQ(h.condlist3.index, -1);
    EXPECT_EQ(h.memo.value, std::vector<std::string>{"bad note"});
    EXPECT_EQ(h.st.picturePath.native(), h.file("bean.png"));
    EXPECT_EQ(h.beanimg.rect, (Rect{0, 0, 40, 30}));
    // Note tracking is on despite the error, so the typed memo below reaches NoteList.
    EXPECT_TRUE(h.st.trackNoteEdits);

    h.memo.type({"new bad note"});
    writeBackNotes(h.st);
    storeCurrentRecord(h.st);
    // Unparsed or empty indices are stored as -1, the hang tag as 3, and the picture as its full
    // path in the program folder.
    EXPECT_EQ(h.st.RecordList.at(1), "BadBadBa|Bad||||||0.00|0.00|0.00|1|-1|0|3|-1|" + h.file("bean.png"));
    EXPECT_EQ(h.st.RecordList.at(0), fullRecord("GoodGood", "Good"));
    EXPECT_EQ(h.st.NoteList.copyLines(),
              (std::vector<std::string>{"GoodGood|good note", "BadBadBa|new bad note"}));
}

TEST_F(RecordTest, BarePictureNameIsAFileInTheProgramFolder)
{
    h.write("bean.jpg", "jpeg");
    // The loader reports this file as 320 by 240, and the image takes that size.
    h.loader.sizes[h.file("bean.jpg")] = {320, 240};
    start({recordLine({.picture = "bean.jpg"})});

    EXPECT_EQ(h.st.picturePath.native(), h.dir.path + "/bean.jpg");
    EXPECT_EQ(h.loader.loaded, std::vector<std::string>{h.dir.path + "/bean.jpg"});
    ASSERT_NE(h.beanimg.bitmap(), nullptr);
    EXPECT_EQ(h.beanimg.rect, (Rect{0, 0, 320, 240}));
    // The scroll box gets a vertical, then a horizontal, position of 0, in that order.
    EXPECT_EQ(h.scroll1.calls, (std::vector<std::string>{"v0", "h0"}));
    EXPECT_TRUE(h.boxes.shown.empty());
    // The picture alone makes the record count as changed.
    EXPECT_TRUE(isRecordModified(h.st));

    storeCurrentRecord(h.st);
    EXPECT_EQ(stored(0, FPicture), h.dir.path + "/bean.jpg");
    // A full path in the last field still leaves exactly 15 separators.
    EXPECT_EQ(countOf(h.st.RecordList.at(0), '|'), 15);
}

TEST_F(RecordTest, FullPathIsTakenAsItStands)
{
    std::filesystem::create_directory(h.file("pics"));
    h.write("pics/gif.gif", "gif");
    // A full path is loaded from where it points, not joined to the program folder.
    start({recordLine({.picture = h.file("pics/gif.gif")})});
    EXPECT_EQ(h.st.picturePath.native(), h.file("pics/gif.gif"));
    EXPECT_EQ(h.loader.loaded, std::vector<std::string>{h.file("pics/gif.gif")});
}

struct NoPictureCase {
    const char* field;
};

class NoPictureTest : public RecordTest, public ::testing::WithParamInterface<NoPictureCase> {};

// Each case is a field of at most three characters; a file of that name is written first, so
// loading nothing shows the field is skipped, not merely missing.
TEST_P(NoPictureTest, ShortPictureFieldIsNoPicture)
{
    // A file by that name exists, so a lookup would find it.
    if (*GetParam().field)
        h.write(GetParam().field, "x");
    start({recordLine({.picture = GetParam().field})});
    EXPECT_EQ(h.st.picturePath.native(), "");
    EXPECT_TRUE(h.loader.loaded.empty());
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_FALSE(isRecordModified(h.st));
    storeCurrentRecord(h.st);
    // An empty picture field leaves the stored line ending in its last separator.
    EXPECT_EQ(h.st.RecordList.at(0).back(), '|');
    EXPECT_EQ(stored(0, FPicture), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoPictureTest,
                         ::testing::Values(NoPictureCase{"0"}, NoPictureCase{"abc"}, NoPictureCase{""}));

struct MissingPictureCase {
    const char* field; // a bare name or a path of another system
    Answer answer;
    bool keepsPath;
};

class MissingPictureTest : public RecordTest, public ::testing::WithParamInterface<MissingPictureCase> {};

TEST_P(MissingPictureTest, AsksWhetherToDeleteTheReference)
{
    const auto& c = GetParam();
    const std::string line = recordLine({.picture = c.field});
    h.boxes.answer(c.answer);
    // The answer is scripted before start because the question comes during the first display.
    start({line}, {"AbcDefGh|a note"});

    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Confirm);
    EXPECT_EQ(h.boxes.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(h.boxes.shown[0].text,
              "Your picture isn't there any more! Would you like to delete the reference?");
    // The question comes after the fields and notes are on screen.
    EXPECT_EQ(h.nameedit.value, "Bear");
    EXPECT_EQ(h.memo.value, std::vector<std::string>{"a note"});
    EXPECT_TRUE(h.loader.loaded.empty());
    EXPECT_EQ(h.beanimg.rect, (Rect{0, 0, 10, 10}));
    // The line itself changes only when it is stored.
    EXPECT_EQ(h.st.RecordList.at(0), line);

    // Looked for in the program folder, never the current one; a bare name
    // is stored as the full path, another system's path as it was.
    const std::string resolved = h.file(c.field);
    // A name with no backslash is kept as its full path in the program folder; a backslash path
    // such as "C:\Beanies\patti.jpg" is kept as written, even though picturePath holds the
    // resolved form.
    const std::string kept = std::string(c.field).find('\\') == std::string::npos ? resolved : c.field;
    EXPECT_EQ(h.st.picturePath.native(), c.keepsPath ? resolved : "");
    // Answering No keeps a path that differs from the field as shown, so the record counts as
    // changed; Yes clears it.
    EXPECT_EQ(isRecordModified(h.st), c.keepsPath);
    storeCurrentRecord(h.st);
    EXPECT_EQ(stored(0, FPicture), c.keepsPath ? kept : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingPictureTest,
                         ::testing::Values(MissingPictureCase{"gone.jpg", Answer::Yes, false},
                                           MissingPictureCase{"gone.jpg", Answer::No, true},
                                           MissingPictureCase{"C:\\Beanies\\patti.jpg", Answer::Yes, false},
                                           MissingPictureCase{"C:\\Beanies\\patti.jpg", Answer::No, true}));

// One edit of one control, as a user makes it.
struct EditCase {
    const char* name;
    void (*edit)(test::Harness&);
};

class ModifiedTest : public RecordTest, public ::testing::WithParamInterface<EditCase> {};

// Each case changes exactly one control from an unchanged start, so any control the comparison
// skips fails its own case.
TEST_P(ModifiedTest, EachControlCountsOnItsOwn)
{
    start({fullRecord("AbcDefGh", "Bear")});
    ASSERT_FALSE(isRecordModified(h.st));
    GetParam().edit(h);
    EXPECT_TRUE(isRecordModified(h.st));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedTest,
    ::testing::Values(
        EditCase{"name", [](test::Harness& h) { h.nameedit.value = "bear"; }},
        EditCase{"style", [](test::Harness& h) { h.styleedit.value += "x"; }},
        EditCase{"birthday", [](test::Harness& h) { h.bdayedit.value = "1225199"; }},
        EditCase{"retired", [](test::Harness& h) { h.rdayedit.value = ""; }},
        EditCase{"purchaseDate", [](test::Harness& h) { h.pdayedit.value = "03041998"; }},
        EditCase{"sellDate", [](test::Harness& h) { h.sdayedit.value = "05062002"; }},
        EditCase{"purchasePrice", [](test::Harness& h) { h.buyedit.value = "4.5"; }},
        EditCase{"sellPrice", [](test::Harness& h) { h.selledit.value = "12.00"; }},
        EditCase{"marketValue", [](test::Harness& h) { h.valedit.value = "7.26"; }},
        EditCase{"manufacturer", [](test::Harness& h) { h.mfglist.setItemIndex(0); }},
        EditCase{"generation", [](test::Harness& h) { h.genlist.setItemIndex(5); }},
        EditCase{"general", [](test::Harness& h) { h.condlist1.setItemIndex(-1); }},
        EditCase{"hangTag", [](test::Harness& h) { h.condlist2.setItemIndex(0); }},
        EditCase{"tushTag", [](test::Harness& h) { h.condlist3.setItemIndex(1); }},
        EditCase{"picture", [](test::Harness& h) { h.st.picturePath = Path::fromNative("/pics/new.jpg"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is compared by value against the snapshot, so an edit typed and undone leaves the
// record unchanged; memo text only sets notesChanged, and typing into a pick list changes no
// index.
TEST_F(RecordTest, EditUndoneAndNotesAndListTextDoNotCount)
{
    start({fullRecord("AbcDefGh", "Bear")});
    h.nameedit.value = "Bearx";
    h.nameedit.value = "Bear";
    h.memo.type({"typed notes"});
    h.mfglist.type("Something new");
    EXPECT_FALSE(isRecordModified(h.st));
    EXPECT_TRUE(h.st.notesChanged);
}

TEST_F(RecordTest, StoreBuildsTheLineFromTheWindow)
{
    start({fullRecord("AbcDefGh", "Bear"), fullRecord("ZzzZzzZz", "Other")});
    h.nameedit.value = "Patti";
    h.styleedit.value = "4025";
    h.bdayedit.value = "01031993";
    h.rdayedit.value = "";
    h.pdayedit.value = "1 2";
    h.sdayedit.value = "02021999";
    h.buyedit.value = "5";
    h.selledit.value = "";
    h.valedit.value = "9.99";
    h.mfglist.setItemIndex(6);
    h.genlist.setItemIndex(-1);
    h.condlist1.setItemIndex(5);
    h.condlist2.setItemIndex(1);
    h.condlist3.setItemIndex(2);

    storeCurrentRecord(h.st);
    // Values are stored as typed, with no reformatting: "1 2" stays, an empty sell price stays
    // empty rather than "0.00", and an unselected list gives -1. Record 1 is left untouched.
    EXPECT_EQ(h.st.RecordList.at(0), "AbcDefGh|Patti|4025|01031993||1 2|02021999|5||9.99|6|-1|5|1|2|");
    EXPECT_EQ(h.st.RecordList.at(1), fullRecord("ZzzZzzZz", "Other"));
    // The snapshot still describes what was shown.
    EXPECT_EQ(h.st.shown.name, "Bear");
    // The snapshot is not refreshed by a store, so the record still differs from what was shown.
    EXPECT_TRUE(isRecordModified(h.st));

    h.st.picturePath = Path::fromNative("/home/me/pics/patti.jpg");
    h.st.pictureField = "/home/me/pics/patti.jpg";
    storeCurrentRecord(h.st);
    const std::string line(h.st.RecordList.at(0));
    EXPECT_EQ(countOf(line, '|'), 15);
    // The path is 23 characters, so the last 24 are the separator plus the path.
    EXPECT_EQ(line.substr(line.size() - 24), "|/home/me/pics/patti.jpg");
}

class NotesTest : public RecordTest {
protected:
    // The bare "AbcDefGh" line, with no separator, shows as an empty memo line; "AbcDefGhX" must
    // not match just because it starts with the key.
    void SetUp() override
    {
        // "AbcDefGhX" shares the key as a prefix but is another record's key.
        start({fullRecord("AbcDefGh", "Bear"), fullRecord("ZzzZzzZz", "Other")},
              {"AbcDefGh|old one", "ZzzZzzZz|keep 1", "AbcDefGhX|keep 2", "AbcDefGh|old two",
               "ZzzZzzZz|keep 3", "AbcDefGh"});
    }
    // The lines that no write-back for AbcDefGh may touch, in their order in the list.
    std::vector<std::string> untouched{"ZzzZzzZz|keep 1", "AbcDefGhX|keep 2", "ZzzZzzZz|keep 3"};
};

TEST_F(NotesTest, WriteBackReplacesTheKeysLinesAtTheEnd)
{
    EXPECT_EQ(h.memo.value, (std::vector<std::string>{"old one", "old two", ""}));
    h.memo.type({"first", ""});
    ASSERT_TRUE(h.st.notesChanged);

    // All of the key's lines are removed from wherever they stood and the memo lines are appended
    // at the end in order; an empty memo line becomes "AbcDefGh|".
    writeBackNotes(h.st);

    auto expected = untouched;
    expected.insert(expected.end(), {"AbcDefGh|first", "AbcDefGh|"});
    EXPECT_EQ(h.st.NoteList.copyLines(), expected);
    EXPECT_FALSE(h.st.notesChanged);
}

TEST_F(NotesTest, EmptiedMemoRemovesAllTheKeysLines)
{
    // An empty memo appends nothing, so the key has no lines left.
    h.memo.type({});
    writeBackNotes(h.st);
    EXPECT_EQ(h.st.NoteList.copyLines(), untouched);
}

TEST_F(NotesTest, FillingTheMemoIsNoEdit)
{
    ASSERT_FALSE(h.st.notesChanged);
    show(1);
    // Record 1 shows its two lines, in list order, with AbcDefGh's lines between them skipped.
    EXPECT_EQ(h.memo.value, (std::vector<std::string>{"keep 1", "keep 3"}));
    EXPECT_FALSE(h.st.notesChanged);
    h.memo.type({"typed"});
    EXPECT_TRUE(h.st.notesChanged);
    // Showing a record leaves the flag as it is.
    show(0);
    EXPECT_TRUE(h.st.notesChanged);
}

TEST_F(RecordTest, MemoIsNotTrackedBeforeARecordIsShown)
{
    // With no records nothing has been shown, so typing in the memo is not tracked.
    h.start(); // no a3.pvd: the No records state
    h.memo.type({"typed"});
    EXPECT_FALSE(h.st.notesChanged);
}

// The notes of a record as the list holds them, found the slow way.
std::vector<std::string> notesOf(const StringList& notes, const std::string& key)
{
    // A reference that splits every line without any index and keeps the second field of each line
    // whose first field equals the key exactly.
    std::vector<std::string> texts;
    for (const auto& line : notes.copyLines())
        if (splitField(line, 0) == key)
            texts.push_back(splitField(line, 1));
    return texts;
}

// Every way another command can change NoteList between two displays.
struct ForeignChange {
    const char* name;
    void (*change)(test::Harness&);
};

class ForeignChangeTest : public NotesTest, public ::testing::WithParamInterface<ForeignChange> {};

TEST_P(ForeignChangeTest, NotesChangedElsewhereShowAtTheNextDisplay)
{
    // Record 1 is shown before the change and both records after it, so each display has to
    // reflect NoteList as it stands then, not as it stood at the previous display.
    show(1);
    GetParam().change(h);
    show(0);
    EXPECT_EQ(h.memo.value, notesOf(h.st.NoteList, "AbcDefGh"));
    show(1);
    EXPECT_EQ(h.memo.value, notesOf(h.st.NoteList, "ZzzZzzZz"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignChangeTest,
    ::testing::Values(
        ForeignChange{"add", [](test::Harness& h) { h.st.NoteList.add("AbcDefGh|added"); }},
        ForeignChange{"set", [](test::Harness& h) { h.st.NoteList.set(1, "AbcDefGh|was keep 1"); }},
        ForeignChange{"insert", [](test::Harness& h) { h.st.NoteList.insert(0, "ZzzZzzZz|inserted"); }},
        ForeignChange{"remove", [](test::Harness& h) { h.st.NoteList.remove(0); }},
        ForeignChange{"removeIf",
                      [](test::Harness& h) {
                          // Removes both "old" lines of AbcDefGh at once.
                          h.st.NoteList.removeIf([](std::string_view l) { return l.find("old") != l.npos; });
                      }},
        ForeignChange{"clear", [](test::Harness& h) { h.st.NoteList.clear(); }},
        ForeignChange{"load",
                      [](test::Harness& h) {
                          h.write("a4.pvd", "ZzzZzzZz|from file\r\nAbcDefGh|from file too\r\n");
                          // Reloads the list from a rewritten file, replacing every line.
                          loadListFile(h.st.NoteList, h.st.appDir, "a4.pvd");
                      }},
        ForeignChange{"copy",
                      [](test::Harness& h) {
                          StringList other;
                          other.add("AbcDefGh|copied");
                          h.st.NoteList = other;
                      }},
        ForeignChange{"move",
                      [](test::Harness& h) {
                          StringList other;
                          other.add("ZzzZzzZz|moved");
                          h.st.NoteList = std::move(other);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Write-backs of many records in turn, each followed by displays of others:
// every display must show exactly the record's lines of the list.
TEST_F(RecordTest, NotesStayRightThroughManyWriteBacks)
{
    std::vector<std::string> records, notes;
    // Record i starts with i notes, so Key00000 has none and Key00005 has five.
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        const std::string key = "Key0000" + std::to_string(i);
        records.push_back(fullRecord(key, "Bear " + std::to_string(i)));
        for (int n = 0; n < i; ++n)
            notes.push_back(key + "|note " + std::to_string(n));
    }
    start(records, notes);
    unsigned seed = 1;
    // A linear congruential step with a fixed seed, so every run draws the same sequence; each
    // result lies in [0, range).
    const auto draw = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int round = 0; round < 60; ++round) {
        const int index = static_cast<int>(draw(count));
        show(index);
        const std::string key = "Key0000" + std::to_string(index);
        ASSERT_EQ(h.memo.value, notesOf(h.st.NoteList, key)) << "round " << round;
        std::vector<std::string> typed;
        // Zero to three lines are typed; zero lines clears the key's notes.
        for (unsigned n = draw(4); n > 0; --n)
            typed.push_back("round " + std::to_string(round) + " line " + std::to_string(n));
        h.memo.type(typed);
        writeBackNotes(h.st);
        // After the write-back the key's lines are exactly what was typed, in order, which the
        // next display of this key must show again.
        ASSERT_EQ(notesOf(h.st.NoteList, key), typed) << "round " << round;
    }
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Hand-edited files hold keys of any length; a key's notes are found through
// a hash of each line's first field, which must come out the same for the
// key alone, whatever its length and wherever its end falls.
TEST_F(RecordTest, EachRecordShowsItsOwnNotesWhateverTheLengthOfItsKey)
{
    std::vector<std::string> records, notes, keys;
    // Keys run from 1 to 18 letters; letter i of a key of this length is 'A' + (i*7 + length) %
    // 26, so length 1 gives "B" and length 2 gives "CJ".
    for (int length = 1; length <= 18; ++length) {
        std::string key;
        for (int i = 0; i < length; ++i)
            key += static_cast<char>('A' + (i * 7 + length) % 26);
        keys.push_back(key);
        records.push_back(fullRecord(key, "Bear " + std::to_string(length)));
    }
    // Each key's lines, then a line of a key one letter longer that it begins.
    for (const std::string& key : keys)
        notes.insert(notes.end(),
                     {key + "|first of " + key, key + "X|not " + key, key + "|second of " + key});
    start(records, notes);
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        show(i);
        const std::string& key = keys[static_cast<std::size_t>(i)];
        EXPECT_EQ(h.memo.value, (std::vector<std::string>{"first of " + key, "second of " + key})) << key;
    }
}

// Two keys whose hashes are the same: each record still shows only its own
// notes, since a hash only finds the lines worth comparing.
TEST_F(RecordTest, KeysOfOneHashShowOnlyTheirOwnNotes)
{
    std::unordered_map<NoteKeys::Hash, std::string> seen;
    std::string first, second;
    // Tries "K0", "K1" and so on; emplace refuses a hash seen before, and then the earlier key and
    // the new one share a hash.
    for (int i = 0; second.empty(); ++i) {
        const std::string key = "K" + std::to_string(i);
        const auto [at, added] = seen.emplace(NoteKeys::hashKey(key), key);
        if (!added) {
            first = at->second;
            second = key;
        }
    }
    // One note per key, so showing either record must drop the other's line even though both lines
    // have the same hash.
    start({fullRecord(first, "First"), fullRecord(second, "Second")},
          {first + "|note of " + first, second + "|note of " + second});
    show(0);
    EXPECT_EQ(h.memo.value, std::vector<std::string>{"note of " + first});
    show(1);
    EXPECT_EQ(h.memo.value, std::vector<std::string>{"note of " + second});
}

} // namespace
} // namespace bw
