/*
 * Drives the undo and redo history through a harness that starts with three records and four note
 * lines. Each test checks that undo gives back a3.pvd and a4.pvd byte for byte, using the copies
 * read at start, and checks the undo and redo menu texts, the current index and the shown fields.
 * The cases cover deletes in sequence, saves that drop unnamed records, an import edited
 * afterwards, and an undo whose write fails. Collection's helpers run every click through the
 * harness, so message boxes land in boxes.shown rather than on screen.
 */
#include <gtest/gtest.h>

#include "editing/savedelete.h"
#include "import/csvread.h"
#include "import/importapply.h"
#include "platform/atomicfile.h"
#include "tests/harness.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

// A record line as the window stores it, so that paging leaves it as it is.
std::string rec(const std::string& key, const std::string& name, const std::string& style = "")
{
    // Fields in order: key, name, style, four empty fields, three money fields of 0.00, five
    // positions of 0, and an empty last field.
    return key + "|" + name + "|" + style + "|||||0.00|0.00|0.00|0|0|0|0|0|";
}

struct Collection : test::Harness {
    Collection()
    {
        // Each note line begins with a record key, and the lines of two records are interleaved,
        // so putting a deleted record's notes back must restore their places, not just their text.
        startWith({rec("AAAAAAAA", "Bongo", "4067"), rec("BBBBBBBB", "Teddy"), rec("CCCCCCCC", "Zip")},
                  {"BBBBBBBB|brown", "AAAAAAAA|first", "BBBBBBBB|old face", "AAAAAAAA|second"});
        // The bytes as first written are the baseline that every undo is compared with.
        a3 = read("a3.pvd");
        a4 = read("a4.pvd");
    }
    void deleteShown()
    {
        // The Yes answer is queued before the click so the delete question is answered without a
        // prompt.
        boxes.answer(Answer::Yes);
        run([&] { deletebuttonClick(st); });
    }
    void undo()
    {
        run([&] { undoClick(st); });
    }
    void redo()
    {
        run([&] { redoClick(st); });
    }
    std::string a3, a4;
};

TEST(Undo, DeleteThenUndoGivesBackTheFilesByteForByte)
{
    Collection h;
    // Index 1 is Teddy, the record deleted below.
    h.moveTo(1);
    EXPECT_EQ(undoText(h.st), "");
    h.deleteShown();
    ASSERT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(undoText(h.st), "Undo Delete of Teddy");
    const std::string a3After = h.read("a3.pvd"), a4After = h.read("a4.pvd");

    h.undo();
    EXPECT_EQ(h.read("a3.pvd"), h.a3);
    EXPECT_EQ(h.read("a4.pvd"), h.a4);
    // Undo returns to the deleted record's position and shows it again in the slider and the name
    // box.
    EXPECT_EQ(h.st.currentIndex, 1);
    EXPECT_EQ(h.recordslide.position(), 1);
    EXPECT_EQ(h.nameedit.value, "Teddy");
    EXPECT_EQ(undoText(h.st), "");
    EXPECT_EQ(redoText(h.st), "Redo Delete of Teddy");

    h.redo();
    EXPECT_EQ(h.read("a3.pvd"), a3After);
    EXPECT_EQ(h.read("a4.pvd"), a4After);
    EXPECT_EQ(undoText(h.st), "Undo Delete of Teddy");
    // Redo asks nothing: the one box is the question from the first delete.
    EXPECT_EQ(h.boxes.shown.size(), 1u); // the delete question, nothing more
}

// After two deletes, two undos and one redo, only Bongo is gone, leaving Teddy and Zip; moveTo(1)
// then shows Zip, and deleting it must clear the redo step.
TEST(Undo, ANewCommandEndsTheRedoAndUndoGoesBackInOrder)
{
    Collection h;
    h.deleteShown(); // Bongo
    h.deleteShown(); // Teddy
    EXPECT_EQ(undoText(h.st), "Undo Delete of Teddy");
    h.undo();
    EXPECT_EQ(undoText(h.st), "Undo Delete of Bongo");
    h.undo();
    EXPECT_EQ(h.read("a3.pvd"), h.a3);
    EXPECT_EQ(h.read("a4.pvd"), h.a4);
    h.redo();
    h.moveTo(1);
    h.deleteShown(); // Zip
    EXPECT_EQ(redoText(h.st), "");
    h.undo();
    h.undo();
    EXPECT_EQ(h.read("a3.pvd"), h.a3);
}

TEST(Undo, ASaveThatDroppedUnnamedRecordsIsTakenBackWithANotice)
{
    Collection h;
    h.moveTo(1);
    // An empty name with a style typed makes the save drop the record and say so, since it holds
    // other fields.
    h.nameedit.value = "";
    h.styleedit.value = "4050";
    h.run([&] { savebuttClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(
        h.boxes.shown[0].text,
        "1 record without a name, holding other fields or notes, was removed by the save. Ctrl+Z brings it "
        "back.");
    EXPECT_EQ(h.st.RecordList.count(), 2);
    h.undo();
    ASSERT_EQ(h.st.RecordList.count(), 3);
    // Undo brings back the record as it stood when saved, with the unsaved style 4050, not as it
    // was on disk.
    EXPECT_EQ(splitField(h.st.RecordList.at(1), FStyle), "4050");
    EXPECT_EQ(h.read("a4.pvd"), h.a4);
    EXPECT_EQ(h.st.currentIndex, 1);
}

TEST(Undo, ABlankRecordDroppedBySaveGivesNoNoticeButCanComeBack)
{
    Collection h;
    // Added straight to the list with every field but the key empty, so the save drops it with no
    // notice.
    h.st.RecordList.add(rec("DDDDDDDD", ""));
    h.run([&] { savebuttClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(undoText(h.st), "Undo Save");
    h.undo();
    EXPECT_EQ(h.st.RecordList.count(), 4);
}

TEST(Undo, AnImportTakesBackExactlyItsRecordsAndKeepsItsEntries)
{
    Collection h;
    const CsvTable t = readCsv("Name,Manufacturer,Notes\r\nNew one,Homemade,hi\r\nNew two,Ty,\r\n");
    const ImportPlan plan = planImport(t, matchHeaders(t.rows[0]), pickEntries(h.st.ui), {});
    h.run([&] { applyImport(h.st, plan, {}); });
    // Three records plus the two imported rows; the new maker is written to a1.pvd as
    // "1|Homemade".
    ASSERT_EQ(h.st.RecordList.count(), 5);
    const std::string a1 = h.read("a1.pvd");
    EXPECT_EQ(a1, "1|Homemade\r\n");
    // Edited since: the edit stays, only the imported records go.
    h.moveTo(0);
    h.styleedit.value = "9999";
    h.undo();
    EXPECT_EQ(h.st.RecordList.count(), 3);
    // The style typed after the import survives undo; only the two imported records are removed.
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FStyle), "9999");
    EXPECT_EQ(h.read("a4.pvd"), h.a4);
    // The maker entry the import added stays in a1.pvd and in the list after undo.
    EXPECT_EQ(h.read("a1.pvd"), a1);
    EXPECT_EQ(h.mfglist.items.back(), "Homemade");
    h.redo();
    ASSERT_EQ(h.st.RecordList.count(), 5);
    EXPECT_EQ(splitField(h.st.RecordList.at(3), FName), "New one");
    // Redo puts the imported records back at index 3 on and shows the first of them.
    EXPECT_EQ(h.nameedit.value, "New one");
}

TEST(Undo, AFailedWriteLeavesListsAndHistoryAsTheyWere)
{
    Collection h;
    h.deleteShown();
    const std::string a3After = h.read("a3.pvd");
    // With a limit of 0 the undo's writes fail from the first byte; nullopt lifts the limit again.
    failWritesAfterBytes(0);
    h.undo();
    failWritesAfterBytes(std::nullopt);
    ASSERT_EQ(h.boxes.shown.back().kind, MsgKind::Error);
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(h.read("a3.pvd"), a3After);
    // The failed undo leaves its step in place, so the next undo, with writes working, restores
    // the first file.
    EXPECT_EQ(undoText(h.st), "Undo Delete of Bongo");
    h.undo();
    EXPECT_EQ(h.read("a3.pvd"), h.a3);
}

} // namespace
} // namespace bw
