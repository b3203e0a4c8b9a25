/*
 * Tests the progress and cancel paths of planImport and applyImport with the harness's progress,
 * which counts steps and cancels at its cancelAt. Folder starts on one record with a note and one
 * a1.pvd entry. Its plan runs CSV text through readCsv, matchHeaders and planImport with an
 * optional progress, and backups counts what lies in the home folder's backups folder. A cancel,
 * whether in planning or in applying, must leave no partial result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "import/csvread.h"
#include "import/importapply.h"
#include "tests/harness.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

// Rows enough for the progress to be asked several times; every tenth row
// names a maker the lists do not have.
std::string manyRows(int count)
{
    std::string csv = "Name,Manufacturer,Notes\r\n";
    // For 3000 rows, rows 0, 10, ..., 2990 each name a different new maker, 300 in all, which is
    // the entriesAdded expected when nothing is cancelled.
    for (int i = 0; i < count; ++i)
        csv += "Bean " + std::to_string(i) + "," + (i % 10 == 0 ? "Maker " + std::to_string(i) : "Ty") +
               ",note " + std::to_string(i) + "\r\n";
    return csv;
}

struct Folder : test::Harness {
    Folder()
    {
        write("bindle.ini", "USA\r\n");
        write("a1.pvd", "4|Frayed\r\n");
        startWith({test::recordLine({.key = "AAAAAAAA", .name = "Old"})}, {"AAAAAAAA|old note"});
    }
    ImportPlan plan(const std::string& csv, IProgress* progress = nullptr)
    {
        const CsvTable t = readCsv(csv);
        return planImport(t, matchHeaders(t.rows.at(0)), pickEntries(st.ui), {st.dateOrder, false}, progress);
    }
    // Counts the entries of the home folder's backups folder, or 0 when it is absent, so a cancel
    // can be shown to leave no new backup.
    std::size_t backups() const
    {
        const auto folder = std::filesystem::path(home) / "backups";
        if (!std::filesystem::exists(folder))
            return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }
};

TEST(ImportProgress, ReadingTheRowsCountsThemAndACancelGivesNoPlan)
{
    Folder h;
    const std::string csv = manyRows(3000);
    // The same progress object serves both plans below.
    auto progress = h.progress.begin("Reading the rows...", 3001);
    const ImportPlan whole = h.plan(csv, progress.get());
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.records.size(), 3000u);
    // At least ten steps shows the progress is asked as rows are read, not only at the end.
    EXPECT_GE(h.progress.steps, 10);

    h.progress.cancelAt = 1500;
    const ImportPlan stopped = h.plan(csv, progress.get());
    EXPECT_TRUE(stopped.cancelled);
    // A cancelled plan holds no records and no new entries, not the part read before the cancel.
    EXPECT_TRUE(stopped.records.empty());
    EXPECT_TRUE(stopped.newEntries[0].empty());
}

// A cancel half-way, or at the last moment before the write, leaves the
// files, the lists, the pick lists and the history as they were; the shown
// record's edits stay in the window, not stored.
TEST(ImportProgress, ACancelWritesNothingAndChangesNoList)
{
    // 1000 falls part-way through the rows, and 3000 at the last of the 3000 steps begun below.
    for (const long cancelAt : {1000L, 3000L}) {
        SCOPED_TRACE(cancelAt);
        Folder h;
        const std::string a1 = h.read("a1.pvd"), a3 = h.read("a3.pvd"), a4 = h.read("a4.pvd");
        // The stored record is copied so the edit in the name box can be shown not to reach it.
        const std::string record(h.st.RecordList.at(0));
        const std::size_t makers = h.mfglist.items.size(), backups = h.backups();
        h.nameedit.value = "Old, edited";
        const ImportPlan plan = h.plan(manyRows(3000));
        h.progress.cancelAt = cancelAt;
        ImportDone done;
        const auto progress = h.progress.begin("Importing...", 3000);
        h.run([&] { done = applyImport(h.st, plan, {}, progress.get()); });
        EXPECT_TRUE(done.cancelled);
        EXPECT_EQ(done.count, 0);
        EXPECT_EQ(h.read("a1.pvd"), a1);
        EXPECT_EQ(h.read("a3.pvd"), a3);
        EXPECT_EQ(h.read("a4.pvd"), a4);
        EXPECT_EQ(h.backups(), backups);
        EXPECT_EQ(h.st.RecordList.count(), 1);
        EXPECT_EQ(h.st.RecordList.at(0), record);
        EXPECT_EQ(h.st.NoteList.count(), 1);
        EXPECT_EQ(h.st.EntryList.count(), 1);
        EXPECT_EQ(h.mfglist.items.size(), makers);
        // An empty undoText shows nothing was put on the undo history.
        EXPECT_EQ(undoText(h.st), "");
        EXPECT_EQ(h.nameedit.value, "Old, edited");
        EXPECT_TRUE(h.boxes.shown.empty());
    }
}

TEST(ImportProgress, WithoutACancelEveryRowIsAdded)
{
    Folder h;
    const ImportPlan plan = h.plan(manyRows(3000));
    ImportDone done;
    const auto progress = h.progress.begin("Importing...", 3000);
    h.run([&] { done = applyImport(h.st, plan, {}, progress.get()); });
    EXPECT_FALSE(done.cancelled);
    EXPECT_EQ(done.count, 3000);
    // One new maker for every tenth row.
    EXPECT_EQ(done.entriesAdded, 300);
    EXPECT_GE(h.progress.steps, 10);
    EXPECT_EQ(h.st.RecordList.count(), 3001);
    // a3.pvd holds all 3001 records exactly as they are in memory.
    EXPECT_EQ(h.read("a3.pvd"), h.st.RecordList.joined());
}

} // namespace
} // namespace bw
