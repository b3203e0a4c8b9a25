/*
 * Tests what the main window shows after starting and what closing writes back. A Harness stands
 * in for the window, its controls, message boxes, windows and desktop, in a temporary program
 * folder. A test writes data files, calls start, drives handlers through run and calls close, then
 * checks the controls, the boxes shown and the bytes on disk. The files are a3.pvd (records),
 * a4.pvd (notes), a1.pvd (pick-list entries) and bindle.ini (date order). A file that fails to
 * load is reported and later left unwritten.
 */
#include <gtest/gtest.h>

#include "editing/addfind.h"
#include "editing/picklists.h"
#include "platform/atomicfile.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::Harness;

// The bytes of a3.pvd holding n records.
std::string records(int n)
{
    std::string s;
    // Record i gets the key "Key" plus five copies of the letter 'a'+i ("Keyaaaaa" for i = 0), the
    // name "Bear i" and the style "40i". So record 0 has style "400", as the shutdown test reads
    // back.
    for (int i = 0; i < n; ++i)
        s += test::recordLine({.key = "Key" + std::string(5, static_cast<char>('a' + i)),
                               .name = "Bear " + std::to_string(i),
                               .style = "40" + std::to_string(i),
                               .purchasePrice = "1.00",
                               .sellPrice = "0.00",
                               .marketValue = "2.00"}) +
             "\r\n";
    return s;
}

// Why a data file that could not be read is not written.
const std::string kUnreadReason = "\nIt could not be read when Bindlewick started, so it is left as it is.";

TEST(Startup, WithoutRecordsShowsTheNoRecordsState)
{
    Harness h;
    h.start();
    // Without a3.pvd the label reads "No Records.", the slider spans 0 to 0, note edits are not
    // tracked, the birthday edit keeps its default, and no box is shown.
    EXPECT_EQ(h.rlabel.value, "No Records.");
    EXPECT_EQ(h.recordslide.min(), 0);
    EXPECT_EQ(h.recordslide.max(), 0);
    EXPECT_EQ(h.bdayedit.value, "03121998");
    EXPECT_TRUE(h.st.RecordList.empty());
    EXPECT_FALSE(h.st.trackNoteEdits);
    EXPECT_TRUE(h.boxes.shown.empty());
    // The facts window comes first, for the program's own folder.
    ASSERT_EQ(h.windows.shown.size(), 1u);
    EXPECT_EQ(h.windows.shown[0], "didyano:" + h.dir.path);
    // The money edits keep their design texts.
    EXPECT_EQ(h.buyedit.value, "buyedit");
}

TEST(Startup, AnEmptyRecordsFileIsTheNoRecordsState)
{
    Harness h;
    // An empty a3.pvd acts like a missing one, with no error box.
    h.write("a3.pvd", "");
    h.start();
    EXPECT_EQ(h.rlabel.value, "No Records.");
    EXPECT_EQ(h.recordslide.max(), 0);
    EXPECT_TRUE(h.boxes.shown.empty());
}

TEST(Startup, TwelveRecordsRangeTheSliderAndShowTheFirst)
{
    Harness h;
    h.write("a3.pvd", records(12));
    h.start();
    EXPECT_EQ(h.rlabel.value, "Record 1 of 12");
    EXPECT_EQ(h.recordslide.min(), 0);
    // The slider spans 0 to count-1, which is 11 for twelve records, and starts on record 0, which
    // the label numbers from 1.
    EXPECT_EQ(h.recordslide.max(), 11);
    EXPECT_EQ(h.recordslide.position(), 0);
    EXPECT_EQ(h.st.currentIndex, 0);
    EXPECT_EQ(h.nameedit.value, "Bear 0");
    EXPECT_TRUE(h.st.trackNoteEdits);
}

TEST(Startup, PickListsHoldBuiltInEntriesThenTheUsersByKind)
{
    Harness h;
    // Each line is kind|text. Trace: kind 1 "X" goes after mfglist's seven built-ins as item 7.
    // Kind 2 "Y" and "Z" follow genlist's six built-ins in file order. Kind 3 "Foo|" adds "Foo" as
    // condlist1's seventh item, its trailing bar ignored. Kinds 9 and 0 and "abc" place nothing.
    h.write("a1.pvd", "2|Y\r\n1|X\r\n2|Z\r\n9|Nine\r\n0|Zero\r\nabc|Bad\r\n3|Foo|\r\n");
    h.start();
    EXPECT_EQ(h.mfglist.count(), 8);
    EXPECT_EQ(h.mfglist.item(7), "X");
    EXPECT_EQ(h.genlist.count(), 8);
    EXPECT_EQ(h.genlist.item(6), "Y");
    EXPECT_EQ(h.genlist.item(7), "Z");
    EXPECT_EQ(h.condlist1.count(), 7);
    EXPECT_EQ(h.condlist1.item(6), "Foo");
    EXPECT_EQ(h.condlist2.count(), 5);
    EXPECT_EQ(h.condlist3.count(), 5);
    for (auto* list : {&h.mfglist, &h.genlist, &h.condlist1, &h.condlist2, &h.condlist3})
        EXPECT_EQ(list->itemIndex(), 0);
    EXPECT_EQ(h.genlist.item(0), "1 (doesn't open)");
    EXPECT_EQ(h.mfglist.item(5), "Ty (McDonald's Teenie)");
    // Lines that place nothing are kept as they were.
    EXPECT_EQ(h.st.EntryList.count(), 7);
    // The unplaced "abc|Bad" keeps its place as the sixth line.
    EXPECT_EQ(h.st.EntryList.at(5), "abc|Bad");
    EXPECT_TRUE(h.boxes.shown.empty());
}

TEST(Startup, DateOrderComesFromTheSettingsFile)
{
    Harness h;
    // A first line of "UK" gives day-first dates; the second harness, with no bindle.ini, gets
    // month first.
    h.write("bindle.ini", "UK\r\n");
    h.start();
    EXPECT_EQ(h.st.dateOrder, DateOrder::DayFirst);
    Harness usa;
    usa.start();
    EXPECT_EQ(usa.st.dateOrder, DateOrder::MonthFirst);
}

TEST(Startup, AnUnreadableFileIsShownAndTheWindowWorksWithWhatLoaded)
{
    Harness h;
    h.write("a1.pvd", "1|Mine\r\n");
    // Only this file is reported, and a1.pvd still fills the manufacturer list.
    std::filesystem::create_directory(h.file("a4.pvd")); // exists but cannot be read
    h.start();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + h.file("a4.pvd") + "\nIs a directory");
    EXPECT_EQ(h.mfglist.item(7), "Mine");
}

// A file that exists but cannot be read: the rest still loads, and the
// unread file is never overwritten by the list that could not be filled.
class UnreadableAtStartTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableAtStartTest, TheRestLoadsAndTheFileIsNeverOverwritten)
{
    // The parameter names the one file whose reads fail during start.
    const std::string unread = GetParam();
    Harness h;
    const std::string a3 = records(2), a4 = "Keyaaaaa|note\r\n", a1 = "1|Mine\r\n", ini = "UK\r\n";
    h.write("a3.pvd", a3);
    h.write("a4.pvd", a4);
    h.write("a1.pvd", a1);
    h.write("bindle.ini", ini);
    {
        // Reads fail only for start; the edits and close below run with reading working again.
        test::FailingReads failing(h.root() / unread);
        h.start();
    }
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + h.file(unread) + "\nInput/output error");
    // Each file that was read is checked as loaded: two records, the entry "Mine", and day-first
    // dates.
    if (unread != "a3.pvd") {
        EXPECT_EQ(h.rlabel.value, "Record 1 of 2");
    }
    if (unread != "a1.pvd") {
        EXPECT_EQ(h.mfglist.item(7), "Mine");
    }
    if (unread != "bindle.ini") {
        EXPECT_EQ(h.st.dateOrder, DateOrder::DayFirst);
    }

    h.boxes.shown.clear();
    // The steps below change a3.pvd (a new record) and a1.pvd (a new manufacturer, entered with
    // key 13 and Yes to its question), so close has both to write.
    h.run([&] { addbuttonClick(h.st); });
    h.mfglist.type("Another");
    h.boxes.answer(Answer::Yes);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    h.close();
    // a3.pvd and a1.pvd change unless they were the unread file, which keeps its bytes. a4.pvd
    // keeps its bytes because no note was edited, and bindle.ini is never written.
    EXPECT_EQ(h.read("a3.pvd") == a3, unread == "a3.pvd");
    EXPECT_EQ(h.read("a4.pvd"), a4); // no note was edited
    EXPECT_EQ(h.read("a1.pvd") == a1, unread == "a1.pvd");
    EXPECT_EQ(h.read("bindle.ini"), ini);
    // The only Error boxes allowed are the refusal to write the unread file, ending with
    // kUnreadReason.
    for (const auto& box : h.boxes.shown) {
        if (box.kind == MsgKind::Error) {
            EXPECT_EQ(box.text, "Cannot create file " + h.file(unread) + kUnreadReason);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableAtStartTest,
                         ::testing::Values("bindle.ini", "a1.pvd", "a4.pvd", "a3.pvd"));

TEST(Shutdown, ClosingWritesBothFilesAndLeavesTheEntriesFileAlone)
{
    Harness h;
    h.write("a3.pvd", records(2));
    h.write("a4.pvd", "Keyaaaaa|note\n");
    h.write("a1.pvd", "1|X\r\n");
    // a1.pvd's time is taken before start to show that close does not write it.
    const auto before = std::filesystem::last_write_time(h.file("a1.pvd"));
    h.start();
    h.close();
    EXPECT_TRUE(h.boxes.shown.empty());
    // a4.pvd is rewritten at close, and its "\n" line end comes back as "\r\n".
    EXPECT_EQ(h.read("a4.pvd"), "Keyaaaaa|note\r\n");
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_EQ(h.read("a3.pvd").substr(0, 9), "Keyaaaaa|");
    EXPECT_EQ(std::filesystem::last_write_time(h.file("a1.pvd")), before);
    EXPECT_EQ(h.read("a1.pvd"), "1|X\r\n");
}

TEST(Shutdown, AnEditThatWasNeverLeftReachesTheFileWithoutWarnings)
{
    Harness h;
    h.write("a3.pvd", records(2));
    h.start();
    // The edits change without leaving the fields, and close still stores them.
    h.nameedit.value = "Renamed";
    h.bdayedit.value = "12251998";
    h.rdayedit.value = "01011990"; // retired before birth: no warning at close
    h.close();
    EXPECT_TRUE(h.boxes.shown.empty());
    const std::string a3 = h.read("a3.pvd");
    // Style "400" comes from records(); both dates are written as typed.
    EXPECT_NE(a3.find("Keyaaaaa|Renamed|400|12251998|01011990|"), std::string::npos) << a3;
}

TEST(Shutdown, NotesTypedIntoTheShownRecordAreKept)
{
    Harness h;
    h.write("a3.pvd", records(1));
    h.start();
    // A note typed into the memo of the shown record is stored under its key at close.
    h.memo.type({"typed at the end"});
    h.close();
    EXPECT_EQ(h.read("a4.pvd"), "Keyaaaaa|typed at the end\r\n");
}

TEST(Shutdown, WithNoRecordsBothFilesAreWrittenEmpty)
{
    Harness h;
    h.start();
    h.close();
    EXPECT_TRUE(h.boxes.shown.empty());
    // With nothing loaded, close still writes both files, empty.
    EXPECT_EQ(h.read("a3.pvd"), "");
    EXPECT_EQ(h.read("a4.pvd"), "");
}

TEST(Shutdown, AFailedWriteIsReportedAndTheOldFileStays)
{
    Harness h;
    h.write("a3.pvd", records(1));
    h.start();
    h.nameedit.value = "Changed";
    {
        // Writes fail after three bytes during close; the guard ends before the file is read back.
        test::FailingWrites full(3);
        h.close();
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    // Exactly one box appears, with the system's reason, and a3.pvd keeps the record as records(1)
    // wrote it.
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a3.pvd") + "\nNo space left on device");
    EXPECT_EQ(h.read("a3.pvd"), records(1));
}

TEST(Help, OpensTheHelpPageInTheProgramFolder)
{
    Harness h;
    h.start();
    h.run([&] { helpbuttonClick(h.st); });
    ASSERT_EQ(h.desktop.opened.size(), 1u);
    // Help opens docs/wickhelp.htm under the program folder through the desktop.
    EXPECT_EQ(h.desktop.opened[0], h.dir.path + "/docs/wickhelp.htm");
    EXPECT_TRUE(h.boxes.shown.empty());
}

} // namespace
} // namespace bw
