/*
 * Tests for the add, find-or-add by name, save, delete and search commands, driven through a
 * harness that holds the window's boxes and the program state st. Each test writes record lines to
 * a3.pvd and, optionally, note lines keyed by record to a4.pvd, then starts the program. It runs a
 * command through run and checks the message boxes shown, the in-memory record and note lists, the
 * window fields and the files on disk. Answers to questions are queued with boxes.answer before
 * the command that asks them. A FailingWrites object makes writes fail for as long as it lives.
 * Search answers are preset in windows.searchAnswer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editing/addfind.h"
#include "editing/savedelete.h"
#include "editing/search.h"
#include "platform/atomicfile.h"
#include "tests/harness.h"
#include "tests/seams.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

using test::Harness;

using test::recordLine;

// Ends every string with CRLF, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an
// empty list gives an empty string.
std::string lines(std::initializer_list<std::string> ls)
{
    std::string s;
    for (const auto& l : ls)
        s += l + "\r\n";
    return s;
}

// Fixture that writes the collection's files, then starts, so the program loads them at start.
struct Collection : Harness {
    explicit Collection(std::initializer_list<std::string> records, const std::string& notes = "")
    {
        write("a3.pvd", lines(records));
        // An empty notes argument writes no a4.pvd at all; the tests that check a4.pvd does not
        // exist rely on this.
        if (!notes.empty())
            write("a4.pvd", notes);
        start();
    }
    // Types into the name box, then sends the Return key-up, the event that runs find-or-add.
    void returnInName(const std::string& typed)
    {
        nameedit.value = typed;
        run([&] { nameeditKeyUp(st, KeyReturn); });
    }
    // Reads the name field from the in-memory record list, not from a3.pvd, so it also sees stored
    // values that were never written.
    std::string name(int i) const { return splitField(st.RecordList.at(i), FName); }
};

// ---- adding ----

TEST(Add, StoresTheShownRecordWritesBothFilesThenAppendsAndShowsABlankRecord)
{
    // The shown record's edits are stored into its line and both files are written before the
    // blank record is appended; the file holds two lines because the blank is not written yet.
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Teddy"}), recordLine({.key = "BBBBBBBB", .name = "Bongo"})});
    h.styleedit.value = "4050";
    h.pdayedit.value = "12251998";
    h.sdayedit.value = "01011998"; // sold before bought: no warning on add
    h.run([&] { addbuttonClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    const std::string a3 = h.read("a3.pvd");
    EXPECT_NE(a3.find("AAAAAAAA|Teddy|4050|||12251998|01011998|"), std::string::npos) << a3;
    EXPECT_EQ(std::count(a3.begin(), a3.end(), '\n'), 2) << "the new record is not written yet";
    ASSERT_EQ(h.st.RecordList.count(), 3);
    // substr(8) drops the first eight characters, the key in these records, so the check does not
    // depend on the new record's key; the rest is empty text fields and zeros.
    EXPECT_EQ(h.st.RecordList.at(2).substr(8), "||||||||||0|0|0|0|0|0|");
    EXPECT_EQ(h.st.currentIndex, 2);
    EXPECT_EQ(h.recordslide.max(), 2);
    EXPECT_EQ(h.recordslide.position(), 2);
    EXPECT_FALSE(h.st.newRecordAdded);
    EXPECT_EQ(h.rlabel.value, "Record 3 of 3");
    EXPECT_EQ(h.nameedit.value, "");
    EXPECT_EQ(h.buyedit.value, "0.00");
    EXPECT_EQ(h.selledit.value, "0.00");
    EXPECT_EQ(h.valedit.value, "0.00");
    EXPECT_EQ(h.mfglist.itemIndex(), 0);
    EXPECT_TRUE(h.memo.value.empty());
}

// The second add stores and writes the first blank with its typed name, so the file holds the
// original plus that blank, two lines, while the third record stays unwritten.
TEST(Add, TwoAddsInARowWriteTheFirstBlankRecord)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Teddy"})});
    h.run([&] { addbuttonClick(h.st); });
    h.nameedit.value = "Typed into the blank";
    h.run([&] { addbuttonClick(h.st); });
    EXPECT_EQ(h.st.RecordList.count(), 3);
    const std::string a3 = h.read("a3.pvd");
    EXPECT_EQ(std::count(a3.begin(), a3.end(), '\n'), 2);
    EXPECT_NE(a3.find("|Typed into the blank|"), std::string::npos);
    // Each added blank gets its own key.
    EXPECT_NE(splitField(h.st.RecordList.at(1), FKey), splitField(h.st.RecordList.at(2), FKey));
}

// The blank record added to an empty collection is not written, so both files read back empty.
TEST(Add, IntoAnEmptyCollectionWritesBothFilesAndShowsTheFirstRecord)
{
    Harness h;
    h.start();
    h.run([&] { addbuttonClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.read("a3.pvd"), "");
    EXPECT_EQ(h.read("a4.pvd"), "");
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.rlabel.value, "Record 1 of 1");
    EXPECT_EQ(h.buyedit.value, "0.00");
    // The flag was not consumed by a slider move; it must not linger.
    EXPECT_FALSE(h.st.newRecordAdded);
}

// The name edit is stored in memory before the write fails, so name(0) shows it, but no record is
// appended after the failure.
TEST(Add, AFailedWriteStopsBeforeTheNewRecord)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Teddy"})});
    h.nameedit.value = "Renamed";
    {
        // The scope limits the failing writes to the add alone.
        test::FailingWrites full(0);
        h.run([&] { addbuttonClick(h.st); });
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.name(0), "Renamed");
}

// ---- find or add by name ----

TEST(FindOrAdd, ASubstringInAnyCaseAsksAndYesAddsARecordWithTheTypedName)
{
    // "bear" lies inside "Teddy Bear" once case is ignored, so the question is asked; Yes adds a
    // third record and shows it with the typed text.
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = "Teddy Bear"})});
    h.boxes.answer(Answer::Yes);
    h.returnInName("bear");
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Information);
    // A reflex Return must not add a duplicate.
    EXPECT_EQ(h.boxes.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    // The question quotes the typed text, not the matching name.
    EXPECT_EQ(h.boxes.shown[0].text,
              "Duplication! There is already an entry of bear. Would you like to add another one?");
    EXPECT_EQ(h.st.RecordList.count(), 3);
    EXPECT_EQ(h.nameedit.value, "bear");
    EXPECT_EQ(h.st.currentIndex, 2);
    // The record shown before kept its name through the store and the write.
    EXPECT_EQ(h.name(0), "Bongo");
    EXPECT_NE(h.read("a3.pvd").find("AAAAAAAA|Bongo|"), std::string::npos);
}

// "Teddy Bears" is longer than "Teddy Bear" and so is not inside it: the typed text must lie
// within a name to match.
TEST(FindOrAdd, NoMatchAddsARecordCarryingTheName)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Teddy Bear"})});
    h.returnInName("Teddy Bears");
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(h.nameedit.value, "Teddy Bears");
    EXPECT_EQ(h.name(0), "Teddy Bear");
    EXPECT_EQ(h.name(1), ""); // the name reaches the record at its next store
}

// The two names differ only in a first byte outside A to Z, which is not folded, so there is no
// match and a record is added without a question.
TEST(FindOrAdd, LettersOutsideAToZMustMatchExactly)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "\xc9lan"})});
    h.returnInName("\xe9lan");
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.st.RecordList.count(), 2);
}

// Two names contain "spot"; No moves to the first of them, index 1, and stores the style and memo
// of the record left, replacing its old note line.
TEST(FindOrAdd, NoShowsTheFirstMatchAndKeepsTheEditsOfTheRecordLeft)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = "Spot one"}),
                  recordLine({.key = "CCCCCCCC", .name = "Spot two"})},
                 "AAAAAAAA|old note\r\n");
    h.styleedit.value = "edited";
    h.memo.type({"new note"});
    h.boxes.answer(Answer::No);
    h.returnInName("spot");
    EXPECT_EQ(h.st.currentIndex, 1);
    EXPECT_EQ(h.recordslide.position(), 1);
    EXPECT_EQ(h.nameedit.value, "Spot one");
    EXPECT_EQ(h.rlabel.value, "Record 2 of 3");
    EXPECT_EQ(h.st.RecordList.at(0).substr(0, 22), "AAAAAAAA|Bongo|edited|");
    EXPECT_EQ(h.st.NoteList.copyLines(), std::vector<std::string>{"AAAAAAAA|new note"});
    EXPECT_EQ(h.st.RecordList.count(), 3);
}

// Record B holds 'x' in a number field; showing it reports the error, yet the index and slider
// still land on it.
TEST(FindOrAdd, NoOnARecordThatShowsWithAnErrorKeepsTheSliderOnIt)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}), "BBBBBBBB|Teddy|||||||||x|0|0|0|0|0"});
    h.boxes.answer(Answer::No);
    h.returnInName("ted");
    EXPECT_EQ(h.boxes.shown.back().text, "'x' is not a valid integer value");
    EXPECT_EQ(h.st.currentIndex, 1);
    EXPECT_EQ(h.recordslide.position(), 1);
    EXPECT_EQ(h.nameedit.value, "Teddy");
}

// The match is the record already shown: its edited style is stored first, so showing it again
// keeps "2".
TEST(FindOrAdd, NoOnTheShownRecordShowsItAgainWithItsEditsStored)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo", .style = "1"})});
    h.styleedit.value = "2";
    h.boxes.answer(Answer::No);
    h.returnInName("bon");
    EXPECT_EQ(h.nameedit.value, "Bongo");
    EXPECT_EQ(h.styleedit.value, "2");
    EXPECT_EQ(h.st.RecordList.count(), 1);
}

// An empty name asks no question and just adds a blank record.
TEST(FindOrAdd, AnEmptyNameAddsABlankRecord)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
    h.returnInName("");
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(h.nameedit.value, "");
}

// The shown record has an empty name, so Return names it in place: no new record and no notes
// file; the name reaches a3.pvd at the save.
TEST(FindOrAdd, OnABlankRecordReturnKeepsTheTypedTextAsItsName)
{
    // Also a record whose name matches: the blank record is named, not a find.
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Bongo"}), recordLine({.key = "BBBBBBBB", .name = ""})});
    h.moveTo(1);
    h.returnInName("Bongo the second");
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.nameedit.value, "Bongo the second");
    EXPECT_EQ(h.st.currentIndex, 1);
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_FALSE(h.exists("a4.pvd"));
    h.run([&] { savebuttClick(h.st); });
    EXPECT_NE(h.read("a3.pvd").find("BBBBBBBB|Bongo the second|"), std::string::npos) << h.read("a3.pvd");
}

TEST(FindOrAdd, TheAddedRecordGetsItsNameFromReturnOnItsBlankBox)
{
    // Ctrl+N, type, Return, Save: the first hour's usual road.
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
    // After the add the blank record is shown, so the following Return names it instead of adding
    // a third record.
    h.run([&] { addbuttonClick(h.st); });
    h.returnInName("Spot");
    h.run([&] { savebuttClick(h.st); });
    EXPECT_NE(h.read("a3.pvd").find("|Spot|"), std::string::npos) << h.read("a3.pvd");
    EXPECT_EQ(h.st.RecordList.count(), 2);
}

// With no records there is nothing to match, so Return adds the first record and keeps the typed
// name.
TEST(FindOrAdd, InAnEmptyCollectionAddsTheFirstRecord)
{
    Harness h;
    h.start();
    h.nameedit.value = "Bongo";
    h.run([&] { nameeditKeyUp(h.st, KeyReturn); });
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.nameedit.value, "Bongo");
}

// Any key other than Return leaves the box text and the records alone.
TEST(FindOrAdd, OtherKeysAreLeftToTheBox)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
    h.nameedit.value = "Bon";
    h.run([&] { nameeditKeyUp(h.st, 'N'); });
    EXPECT_EQ(h.nameedit.value, "Bon");
    EXPECT_EQ(h.st.RecordList.count(), 1);
}

// A labelled way of adding a record, run over a fresh collection.
struct AddRoad {
    const char* what;
    std::function<void(Collection&)> add;
};

TEST(FindOrAdd, EveryAddLeavesTheFocusInTheNameBox)
{
    // The three ways: the Add button, Return with no match, and Return answered Yes to the
    // duplicate question.
    const AddRoad roads[] = {
        {"Add", [](Collection& h) { h.run([&] { addbuttonClick(h.st); }); }},
        {"Return, no match", [](Collection& h) { h.returnInName("Spot"); }},
        {"Return, Yes to the question",
         [](Collection& h) {
             h.boxes.answer(Answer::Yes);
             h.returnInName("bon");
         }},
    };
    for (const AddRoad& road : roads) {
        // A fresh collection for each way keeps one way's added record from changing the next
        // one's count.
        Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
        road.add(h);
        EXPECT_EQ(h.st.RecordList.count(), 2) << road.what;
        EXPECT_EQ(h.fieldhelp.focused, &h.nameedit) << road.what;
        EXPECT_EQ(h.fieldhelp.focusHow, FocusText::CursorAtEnd) << road.what;
    }
}

// ---- saving ----

TEST(Save, DropsUnnamedRecordsWithTheirNotesAndKeepsABlankName)
{
    // B's name is empty and C's is a single space: only B is dropped, with every one of its note
    // lines; the other note lines keep their order.
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = ""}), recordLine({.key = "CCCCCCCC", .name = " "}),
                  recordLine({.key = "DDDDDDDD", .name = "Spot"})},
                 lines({"BBBBBBBB|gone", "AAAAAAAA|kept", "BBBBBBBB|gone too", "CCCCCCCC|blank kept"}));
    h.run([&] { savebuttClick(h.st); });
    // It held notes and prices: the user is told, and how to get it back.
    ASSERT_EQ(h.boxes.texts(),
              std::vector<std::string>{"1 record without a name, holding other fields or notes, was "
                                       "removed by the save. Ctrl+Z brings it back."});
    ASSERT_EQ(h.st.RecordList.count(), 3);
    // A name made of a space still counts as a name.
    EXPECT_EQ(h.name(1), " ");
    EXPECT_EQ(h.read("a4.pvd"), lines({"AAAAAAAA|kept", "CCCCCCCC|blank kept"}));
    EXPECT_EQ(h.read("a3.pvd").find("BBBBBBBB"), std::string::npos);
}

// Several unnamed records in one save: every note line of each goes, the
// others show their own notes, and an undo puts every line back in place.
TEST(Save, DropsTheNotesOfEveryUnnamedRecordAndAnUndoPutsThemBack)
{
    // Note lines of all three records are interleaved, so dropping B and C must pick their lines
    // out from among A's.
    const std::string notes =
        lines({"BBBBBBBB|b1", "AAAAAAAA|a1", "CCCCCCCC|c1", "BBBBBBBB|b2", "AAAAAAAA|a2", "CCCCCCCC|c2"});
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = ""}), recordLine({.key = "CCCCCCCC", .name = ""})},
                 notes);
    h.run([&] { savebuttClick(h.st); });
    EXPECT_EQ(h.read("a4.pvd"), lines({"AAAAAAAA|a1", "AAAAAAAA|a2"}));
    ASSERT_EQ(h.st.RecordList.count(), 1);
    // The save ends on the first record, so the memo shows A's notes.
    EXPECT_EQ(h.memo.lines(), (std::vector<std::string>{"a1", "a2"}));
    h.run([&] { undoClick(h.st); });
    // The undo restores the notes file byte for byte, each line in its old place.
    EXPECT_EQ(h.read("a4.pvd"), notes);
    EXPECT_EQ(h.st.RecordList.count(), 3);
}

// The emptied name box is stored at the save, so the shown record is dropped with its note and
// with the memo just typed, leaving the notes file empty.
TEST(Save, ARecordWhoseNameWasEmptiedIsDroppedWithItsNotes)
{
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Bongo"}), recordLine({.key = "BBBBBBBB", .name = "Spot"})},
        lines({"AAAAAAAA|note"}));
    h.nameedit.value = "";
    h.memo.type({"edited"});
    h.run([&] { savebuttClick(h.st); });
    ASSERT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.name(0), "Spot");
    EXPECT_EQ(h.read("a4.pvd"), "");
}

// "abc" as a price and a sold date before the bought date are stored and written as typed, with no
// message, and the window ends on the first record.
TEST(Save, EndsOnTheFirstRecordAndStoresWithoutChecks)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = "Spot"}),
                  recordLine({.key = "CCCCCCCC", .name = "Chops"})});
    h.moveTo(2);
    h.buyedit.value = "abc";
    h.pdayedit.value = "12251998";
    h.sdayedit.value = "01011998";
    h.run([&] { savebuttClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.st.currentIndex, 0);
    EXPECT_EQ(h.recordslide.position(), 0);
    EXPECT_EQ(h.recordslide.max(), 2);
    EXPECT_EQ(h.rlabel.value, "Record 1 of 3");
    EXPECT_EQ(h.nameedit.value, "Bongo");
    EXPECT_NE(h.read("a3.pvd").find("CCCCCCCC|Chops||||12251998|01011998|abc|"), std::string::npos);
}

// The memo lines replace all of A's note lines and follow the other records' lines, so B's line
// comes first; an empty memo line becomes "AAAAAAAA|", and an empty memo removes every A line.
TEST(Save, EditedNotesBecomeExactlyTheMemoLines)
{
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Bongo"}), recordLine({.key = "BBBBBBBB", .name = "Spot"})},
        lines({"AAAAAAAA|one", "BBBBBBBB|other", "AAAAAAAA|two"}));
    h.memo.type({"first", "", "third"});
    h.run([&] { savebuttClick(h.st); });
    EXPECT_EQ(h.read("a4.pvd"), lines({"BBBBBBBB|other", "AAAAAAAA|first", "AAAAAAAA|", "AAAAAAAA|third"}));
    EXPECT_FALSE(h.st.notesChanged);
    h.memo.type({});
    h.run([&] { savebuttClick(h.st); });
    EXPECT_EQ(h.read("a4.pvd"), lines({"BBBBBBBB|other"}));
}

// Emptying the only record's name drops it, leaving the no-records state with blank fields.
TEST(Save, DroppingEveryRecordShowsTheNoRecordsState)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
    h.nameedit.value = "";
    h.run([&] { savebuttClick(h.st); });
    EXPECT_TRUE(h.st.RecordList.empty());
    EXPECT_EQ(h.rlabel.value, "No Records.");
    EXPECT_EQ(h.recordslide.max(), 0);
    EXPECT_EQ(h.styleedit.value, "");
    EXPECT_EQ(h.buyedit.value, "");
    EXPECT_EQ(h.mfglist.itemIndex(), 0);
    EXPECT_EQ(h.read("a3.pvd"), "");
    // Nothing is stored until a record is added.
    h.close();
    EXPECT_EQ(h.read("a3.pvd"), "");
    // The dropped record held only its key: no notice.
    EXPECT_TRUE(h.boxes.shown.empty());
}

// The unnamed first record is dropped before the write fails, so the index must be brought within
// the two records left and the window must show that record.
TEST(Save, AfterAFailedWriteTheWindowShowsTheRecordAtTheCurrentIndex)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = ""}),
                  recordLine({.key = "BBBBBBBB", .name = "Spot"}),
                  recordLine({.key = "CCCCCCCC", .name = "Chops"})});
    h.moveTo(2);
    {
        test::FailingWrites full(0);
        h.run([&] { savebuttClick(h.st); });
    }
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a3.pvd") + "\nNo space left on device");
    ASSERT_EQ(h.st.RecordList.count(), 2); // the unnamed record was already dropped
    // Checked first so that name() below reads a valid index.
    ASSERT_LT(h.st.currentIndex, 2);
    EXPECT_EQ(h.recordslide.position(), h.st.currentIndex);
    EXPECT_EQ(h.recordslide.max(), 1);
    EXPECT_EQ(h.nameedit.value, h.name(h.st.currentIndex));
    // A later store puts the shown values back where they came from.
    h.close();
    EXPECT_EQ(h.name(0), "Spot");
    EXPECT_EQ(h.name(1), "Chops");
}

// ---- deleting ----

TEST(Delete, AsksWithTheNameBoxTextAndRemovesTheRecordWithAllItsNotes)
{
    // The question quotes the name box text, "Spotty", not the stored name; deleting removes every
    // line keyed BBBBBBBB and leaves a line with a nine-character key, since keys match as a whole
    // field.
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Bongo"}), recordLine({.key = "BBBBBBBB", .name = "Spot"})},
        lines({"BBBBBBBB|x", "AAAAAAAA|keep", "BBBBBBBB|y", "BBBBBBBBB|not this key"}));
    h.moveTo(1);
    h.nameedit.value = "Spotty";
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Confirm);
    EXPECT_EQ(h.boxes.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(h.boxes.shown[0].text, "Are you sure you want to delete Spotty ?");
    // The file holds only A, written with the values recordLine gives by default.
    EXPECT_EQ(h.read("a3.pvd"), "AAAAAAAA|Bongo||||||0.00|0.00|0.00|0|0|0|0|0|\r\n");
    EXPECT_EQ(h.read("a4.pvd"), lines({"AAAAAAAA|keep", "BBBBBBBBB|not this key"}));
    EXPECT_EQ(h.st.currentIndex, 0);
    EXPECT_EQ(h.recordslide.position(), 0);
    EXPECT_EQ(h.recordslide.max(), 0);
    EXPECT_EQ(h.nameedit.value, "Bongo");
}

// The notes left are found by their records afterwards, wherever the
// deleted record's lines stood among them, and an undo puts them back.
TEST(Delete, TheOtherRecordsShowTheirOwnNotesAfterwards)
{
    // After the delete the window shows record 0 and its notes; the former third record, now at
    // index 1, finds its own interleaved notes.
    Collection h(
        {recordLine({.key = "AAAAAAAA", .name = "Bongo"}), recordLine({.key = "BBBBBBBB", .name = "Spot"}),
         recordLine({.key = "CCCCCCCC", .name = "Legs"})},
        lines({"AAAAAAAA|a1", "BBBBBBBB|b1", "CCCCCCCC|c1", "AAAAAAAA|a2", "BBBBBBBB|b2", "CCCCCCCC|c2"}));
    h.moveTo(1);
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.memo.lines(), (std::vector<std::string>{"a1", "a2"}));
    h.moveTo(1);
    EXPECT_EQ(h.nameedit.value, "Legs");
    EXPECT_EQ(h.memo.lines(), (std::vector<std::string>{"c1", "c2"}));
    h.run([&] { undoClick(h.st); });
    EXPECT_EQ(h.read("a4.pvd"), lines({"AAAAAAAA|a1", "BBBBBBBB|b1", "CCCCCCCC|c1", "AAAAAAAA|a2",
                                       "BBBBBBBB|b2", "CCCCCCCC|c2"}));
}

// No leaves the unsaved style in its box and the stored name as it was, and writes no notes file;
// the empty name box leaves two spaces in the question.
TEST(Delete, AnsweredNoChangesNothing)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})});
    h.nameedit.value = "";
    h.styleedit.value = "unsaved";
    h.boxes.answer(Answer::No);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.boxes.shown[0].text, "Are you sure you want to delete  ?");
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.styleedit.value, "unsaved");
    EXPECT_EQ(h.name(0), "Bongo");
    EXPECT_FALSE(h.exists("a4.pvd"));
}

// Deleting the only record writes both files empty and clears the memo.
TEST(Delete, TheLastRecordLeavesTheNoRecordsState)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"})}, lines({"AAAAAAAA|note"}));
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.rlabel.value, "No Records.");
    EXPECT_TRUE(h.memo.value.empty());
    EXPECT_EQ(h.read("a3.pvd"), "");
    EXPECT_EQ(h.read("a4.pvd"), "");
    // With nothing left, delete asks nothing.
    h.run([&] { deletebuttonClick(h.st); });
    // Still one box: the second delete asked nothing.
    EXPECT_EQ(h.boxes.shown.size(), 1u);
}

TEST(Delete, AfterAFailedNotesWriteTheWindowAgreesWithTheRecords)
{
    Collection h({recordLine({.key = "AAAAAAAA", .name = "Bongo"}),
                  recordLine({.key = "BBBBBBBB", .name = "Spot"}),
                  recordLine({.key = "CCCCCCCC", .name = "Chops"})});
    h.moveTo(1);
    // a4.pvd's place is unusable: a folder appeared there (a change on disk,
    // which the user agrees to overwrite).
    std::filesystem::create_directory(h.file("a4.pvd"));
    // A folder inside it makes a4.pvd's place a non-empty folder.
    std::filesystem::create_directory(h.file("a4.pvd") + "/keep");
    // Two Yes answers: one to the delete question and one to overwriting the change on disk, so
    // the error is the third box shown.
    h.boxes.answer(Answer::Yes);
    h.boxes.answer(Answer::Yes);
    const std::string a3 = h.read("a3.pvd");
    h.run([&] { deletebuttonClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 3u);
    EXPECT_EQ(h.boxes.shown[2].text, "Cannot create file " + h.file("a4.pvd") + "\nIs a directory");
    EXPECT_EQ(h.read("a3.pvd"), a3); // the pair is written together or not at all
    ASSERT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(h.recordslide.position(), h.st.currentIndex);
    EXPECT_EQ(h.nameedit.value, h.name(h.st.currentIndex));
    // Closing stores the shown values; the remaining names prove the window showed a record that
    // still exists.
    h.run([&] { FormClose(h.st); });
    EXPECT_EQ(h.name(0), "Bongo");
    EXPECT_EQ(h.name(1), "Chops");
}

// ---- search ----

struct Searching : Collection {
    // Four records: two names contain "bear", and the last has an empty style and a name whose
    // first byte lies outside A to Z.
    Searching()
        : Collection({recordLine({.key = "AAAAAAAA", .name = "Bongo", .style = "4050"}),
                      recordLine({.key = "BBBBBBBB", .name = "Teddy Bear", .style = "AB1"}),
                      recordLine({.key = "CCCCCCCC", .name = "Bear Two", .style = "40"}),
                      recordLine({.key = "DDDDDDDD", .name = "\xc9lan", .style = ""})})
    {
    }
    // Presets what the search window returns, text and kind, then clicks the search button.
    void search(const std::string& text, int kind)
    {
        windows.searchAnswer = std::make_pair(text, kind);
        run([&] { searchbuttonClick(st); });
    }
};

struct SearchCase {
    const char* text;
    int kind;
    // Index of the record expected to be shown.
    int found; // -1: not found
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

// Not found shows a message naming the text and stays on record 0; either way the slider takes
// focus once.
TEST_P(SearchTest, FindsTheFirstFittingRecord)
{
    Searching h;
    const auto& c = GetParam();
    h.search(c.text, c.kind);
    if (c.found < 0) {
        ASSERT_EQ(h.boxes.shown.size(), 1u);
        EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Information);
        EXPECT_EQ(h.boxes.shown[0].text, std::string("Sorry, ") + c.text + " wasn't found.");
        EXPECT_EQ(h.st.currentIndex, 0);
    } else {
        EXPECT_TRUE(h.boxes.shown.empty());
        EXPECT_EQ(h.st.currentIndex, c.found);
        EXPECT_EQ(h.recordslide.position(), c.found);
    }
    EXPECT_EQ(h.recordslide.focusCount, 1);
}

// Kind 1 matches within names, ignoring case of A to Z: "BEAR T" finds "Bear Two" at 2, and an
// empty text finds nothing. Kind 2 matches whole styles, ignoring case: "40" finds index 2 though
// "4050" comes first, "405" finds nothing, "ab1" finds "AB1", and an empty text finds the empty
// style at 3.
INSTANTIATE_TEST_SUITE_P(Cases, SearchTest,
                         ::testing::Values(SearchCase{"bear", 1, 1}, SearchCase{"BEAR T", 1, 2},
                                           SearchCase{"", 1, -1}, SearchCase{"\xe9lan", 1, -1},
                                           SearchCase{"\xc9LAN", 1, 3}, SearchCase{"Nobody", 1, -1},
                                           SearchCase{"40", 2, 2}, SearchCase{"ab1", 2, 1},
                                           SearchCase{"405", 2, -1}, SearchCase{"", 2, 3}));

// The second search finds index 1 again, not the next match at 2.
TEST(Search, StartsFromTheFirstRecordEveryTime)
{
    Searching h;
    h.search("bear", 1);
    h.search("bear", 1);
    EXPECT_EQ(h.st.currentIndex, 1);
}

// Moving to the found record stores the style edited on the record left.
TEST(Search, TheMoveStoresTheRecordLeft)
{
    Searching h;
    h.styleedit.value = "changed";
    h.search("two", 1);
    EXPECT_EQ(h.st.currentIndex, 2);
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FStyle), "changed");
}

// The match is the shown record, so nothing is stored and the edit stays in its box.
TEST(Search, FindingTheShownRecordChangesNothing)
{
    Searching h;
    h.styleedit.value = "unsaved";
    h.search("bongo", 1);
    EXPECT_EQ(h.styleedit.value, "unsaved");
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FStyle), "4050");
}

// With no answer preset the search window is shown and cancelled: no search, no message, but the
// slider still gets focus.
TEST(Search, CancelSearchesNothingAndFocusesTheSlider)
{
    Searching h;
    h.windows.searchAnswer.reset();
    h.run([&] { searchbuttonClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.recordslide.focusCount, 1);
    EXPECT_EQ(h.windows.shown.back(), "finder");
}

// With no records any search reports the text as not found.
TEST(Search, AnEmptyCollectionFindsNothing)
{
    Harness h;
    h.start();
    h.windows.searchAnswer = std::make_pair(std::string("x"), 2);
    h.run([&] { searchbuttonClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Sorry, x wasn't found.");
}

} // namespace
} // namespace bw
