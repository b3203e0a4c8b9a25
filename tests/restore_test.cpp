/*
 * Tests listing backup copies and restoring one. The Deleted fixture fixes the clock, loads three
 * records and four note lines, and deletes the shown record twice, a minute apart. That leaves
 * three copies: the day's copy and one made before each delete. Each test lists the copies with
 * listBackups and restores through restoreBackup, with the message box answers queued first. A
 * restore asks before replacing the collection, asks again when the notes partner is missing,
 * keeps the current files as a new copy, and can be undone and redone. The last test writes
 * numbered copies by hand to check how they pair and sort.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "restore/restorebackup.h"
#include "state/collectionfiles.h"
#include "tests/harness.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

using namespace std::chrono;

// A collection with two deletes behind it, a minute apart: the backups folder
// holds the day's copy and one copy before each delete.
struct Deleted : test::Harness {
    // The order matters: first is read before any delete, so it holds the bytes the copy made by
    // the first delete must hold.
    Deleted()
    {
        // The state's clock reads the member now, so a test moves the program's time just by
        // changing now.
        st.clock = [this] { return now; };
        startWith({"AAAAAAAA|Bongo|||||||||0|0|0|0|0|0|", "BBBBBBBB|Teddy|||||||||0|0|0|0|0|0|",
                   "CCCCCCCC|Zip|||||||||0|0|0|0|0|0|"},
                  {"AAAAAAAA|one", "BBBBBBBB|two", "AAAAAAAA|three", "CCCCCCCC|four"});
        first = {read("a3.pvd"), read("a4.pvd")};
        deleteShown();
        second = {read("a3.pvd"), read("a4.pvd")};
        // The second delete comes a minute later, so the two copies made before the deletes carry
        // different times.
        now += minutes(1);
        deleteShown();
    }
    // Yes is queued before the click because the delete asks to be confirmed first.
    void deleteShown()
    {
        boxes.answer(Answer::Yes);
        run([&] { deletebuttonClick(st); });
    }
    // Returns what restoreBackup returned; the tests read false as "nothing was replaced", after a
    // No to any question.
    bool restore(const BackupCopy& copy)
    {
        bool done = false;
        run([&] { done = restoreBackup(st, copy); });
        return done;
    }
    system_clock::time_point now = sys_days{year{2026} / 12 / 11} + hours(15);
    std::pair<std::string, std::string> first, second;
};

TEST(Restore, CopiesAreListedNewestFirstWithTheirCounts)
{
    Deleted h;
    const auto copies = listBackups(h.st);
    // Newest first: copies[0], made before the second delete, holds two records and two note
    // lines. copies[1], made before the first delete, holds all 3 records and 4 note lines.
    // copies[2] is the day's copy.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].records, 2);
    EXPECT_EQ(copies[0].noteLines, 2);
    EXPECT_EQ(copies[1].records, 3);
    EXPECT_EQ(copies[1].noteLines, 4);
    EXPECT_EQ(copies[2].stamp.size(), 10u); // the day's copy
    EXPECT_EQ(copies[2].records, 3);
    EXPECT_GT(copies[0].when, copies[1].when);
    // when has the nineteen-character date-and-time form checked in the last test.
    EXPECT_EQ(copies[0].when.size(), 19u);
    for (const auto& c : copies)
        EXPECT_TRUE(c.partner);
}

TEST(Restore, ACopyReplacesFilesAndListsAndCtrlZTakesItBack)
{
    Deleted h;
    const std::pair<std::string, std::string> before = {h.read("a3.pvd"), h.read("a4.pvd")};
    const auto copies = listBackups(h.st);
    // The clock moves a minute past the second delete before the restore.
    h.now += minutes(1);
    h.boxes.answer(Answer::Yes);
    // copies[1] is the copy from before the first delete, so the files must come back equal to
    // first, and the window shows Bongo at index 0.
    ASSERT_TRUE(h.restore(copies[1]));
    EXPECT_EQ(h.boxes.shown.back().kind, MsgKind::Confirm);
    EXPECT_EQ(h.boxes.shown.back().text, "Replace the collection with the copy of " + copies[1].when +
                                             " (3 records, 4 note lines)? The files as they are now are kept "
                                             "in the backups folder.");
    EXPECT_EQ(std::make_pair(h.read("a3.pvd"), h.read("a4.pvd")), h.first);
    EXPECT_EQ(h.st.RecordList.joined(), h.first.first);
    EXPECT_EQ(h.nameedit.value, "Bongo");
    EXPECT_EQ(h.st.currentIndex, 0);
    // The collection as it was is a copy now, the newest.
    const auto after = listBackups(h.st);
    // after[0].records is 1: the new copy holds the single record left by the two deletes.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].records, 1);
    EXPECT_EQ(undoText(h.st), "Undo Restore");
    // Undo puts back the one-record files the restore replaced; redo restores the copy again.
    h.run([&] { undoClick(h.st); });
    EXPECT_EQ(std::make_pair(h.read("a3.pvd"), h.read("a4.pvd")), before);
    h.run([&] { redoClick(h.st); });
    EXPECT_EQ(std::make_pair(h.read("a3.pvd"), h.read("a4.pvd")), h.first);
}

TEST(Restore, NoChangesNothing)
{
    Deleted h;
    const std::string a3 = h.read("a3.pvd");
    h.boxes.answer(Answer::No);
    // No to the replace question returns false and touches nothing; the list still holds the one
    // record left by the deletes.
    EXPECT_FALSE(h.restore(listBackups(h.st)[1]));
    EXPECT_EQ(h.read("a3.pvd"), a3);
    EXPECT_EQ(h.st.RecordList.count(), 1);
}

TEST(Restore, AMissingPartnerIsRestoredOnlyAfterASecondQuestion)
{
    Deleted h;
    auto copies = listBackups(h.st);
    // Only the notes file of copies[1] goes; listing again is needed because copies holds what was
    // found at the first listing.
    std::filesystem::remove((backupFolder(h.st) / copies[1].partnerFile).native());
    copies = listBackups(h.st);
    EXPECT_FALSE(copies[1].partner);
    const std::string a3 = h.read("a3.pvd");
    // Yes answers the replace question and No answers the missing-notes question asked after it,
    // which is why that question is the last box shown.
    h.boxes.answer(Answer::Yes);
    h.boxes.answer(Answer::No);
    EXPECT_FALSE(h.restore(copies[1]));
    EXPECT_EQ(h.boxes.shown.back().text, "The notes file of the copy of " + copies[1].when +
                                             " is missing. Restore its records without any notes?");
    EXPECT_EQ(h.read("a3.pvd"), a3);
    // With two Yes answers the records come back as first.first, while a4.pvd is written empty and
    // the note list is cleared.
    h.boxes.answer(Answer::Yes);
    h.boxes.answer(Answer::Yes);
    EXPECT_TRUE(h.restore(copies[1]));
    EXPECT_EQ(h.read("a3.pvd"), h.first.first);
    EXPECT_EQ(h.read("a4.pvd"), "");
    EXPECT_EQ(h.st.NoteList.count(), 0);
}

// Copies are numbered per file, so a3's and a4's numbers can differ (the
// notes file was missing at the first write); the write's own time pairs
// them, and the number, not a clock set back, orders them.
TEST(Restore, NumberedCopiesPairByTheirWriteAndListInTheOrderMade)
{
    test::Harness h;
    h.startWith({});
    const Path folder = backupFolder(h.st);
    makeFolder(folder);
    const auto copy = [&](const std::string& name, const std::string& bytes) {
        test::writeFile((folder / name).native(), bytes);
    };
    // Each copy is named file, stamp and number; here a3's numbers reach 3 while a4's reach only
    // 2.
    copy("a3.pvd.2026-12-11_15-00-00.1", "k1|One\r\n");
    copy("a3.pvd.2026-12-11_16-00-00.2", "k1|One\r\nk2|Two\r\n");
    copy("a4.pvd.2026-12-11_16-00-00.1", "k1|n\r\n");
    // The clock was set back before the third write.
    copy("a3.pvd.2026-12-10_09-00-00.3", "k1|One\r\nk2|Two\r\nk3|Three\r\n");
    copy("a4.pvd.2026-12-10_09-00-00.2", "k1|n\r\nk2|m\r\n");
    // Trace: a3's copy 3 pairs with a4's copy 2 by their shared stamp and lists first, though its
    // stamp is the oldest. a3's copy 2 pairs with a4's copy 1, which has one note line. a3's copy
    // 1 has no a4 copy with its stamp, so its partner is false.
    const auto copies = listBackups(h.st);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].when, "2026-12-10 09:00:00");
    EXPECT_EQ(copies[0].records, 3);
    EXPECT_EQ(copies[0].noteLines, 2);
    EXPECT_EQ(copies[1].when, "2026-12-11 16:00:00");
    EXPECT_EQ(copies[1].partnerFile, "a4.pvd.2026-12-11_16-00-00.1");
    EXPECT_EQ(copies[1].noteLines, 1);
    EXPECT_EQ(copies[2].records, 1);
    EXPECT_FALSE(copies[2].partner);
}

} // namespace
} // namespace bw
