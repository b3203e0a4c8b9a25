// The export as the user meets it: the file name is asked before any work,
// the file is written a piece at a time with progress, and only a whole file
// ever takes the place of the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "collection/selection.h"
#include "editing/picklists.h"
#include "printing/csvexport.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::recordLine;

class CsvExportFile : public ::testing::Test {
protected:
    // About 5 MB of file, so that it goes out in several pieces.
    void fill(int records)
    {
        fillBuiltInEntries(h.st);
        h.st.appDir = h.root();
        for (int i = 0; i < records; ++i) {
            const std::string key = "K" + std::to_string(i);
            h.st.RecordList.add(recordLine({.key = key,
                                            .name = "Bear, number " + std::to_string(i),
                                            .birthday = "12251995",
                                            .purchasePrice = "12.50",
                                            .picture = "pictures/" + key + ".jpg"}));
            for (int n = 0; n < 3; ++n)
                h.st.NoteList.add(key + "|Bought at the fair, \"tag\" a little creased " + std::to_string(n));
        }
    }

    // Every name in the folder: nothing may be left beside the file.
    std::vector<std::string> folder() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(h.home))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::Harness h;
};

TEST_F(CsvExportFile, WrittenInPiecesIsTheWholeFileWithProgressByRecords)
{
    fill(20000);
    const std::string whole = collectionCsv(h.st);
    ASSERT_GT(whole.size(), 3u << 20);
    h.write("Beanies.csv", "old");
    h.savefile.choice = h.file("Beanies.csv");
    h.run([&] { exportcsvClick(h.st); });
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    EXPECT_TRUE(h.read("Beanies.csv") == whole);
    EXPECT_EQ(folder(), std::vector<std::string>{"Beanies.csv"});
    EXPECT_EQ(h.progress.labels, std::vector<std::string>{"Saving Beanies.csv..."});
    EXPECT_EQ(h.progress.totals, std::vector<long>{20000});
    EXPECT_GT(h.progress.steps, 100);
}

TEST_F(CsvExportFile, TheNameIsAskedBeforeAnyWork)
{
    fill(10);
    // A field that stops the export as soon as it is read.
    h.st.RecordList.insert(0, recordLine({.key = "Odd", .manufacturer = "x"}));
    h.run([&] { exportcsvClick(h.st); }); // the dialog is cancelled
    ASSERT_EQ(h.savefile.asked.size(), 1u);
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    EXPECT_TRUE(h.progress.labels.empty());
    EXPECT_TRUE(folder().empty());

    // The Collection window's export of a selection, the same.
    CollectionModel model(h.st);
    h.run([&] { exportSelection(h.st, model, {0, 1}); });
    ASSERT_EQ(h.savefile.asked.size(), 2u);
    EXPECT_EQ(h.savefile.asked[1].suggested, "Selected Beanies.csv");
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    EXPECT_TRUE(folder().empty());

    // Given a name, the bad field is met while writing: no file.
    h.savefile.choice = h.file("Selected Beanies.csv");
    h.run([&] { exportSelection(h.st, model, {0, 1}); });
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_TRUE(folder().empty());
}

TEST_F(CsvExportFile, CancelledPartWayLeavesTheOldFileAndNothingElse)
{
    fill(20000);
    h.progress.cancelAt = 15000; // after most of the file went out
    for (const bool hadOld : {true, false}) {
        SCOPED_TRACE(hadOld ? "over an old file" : "new file");
        std::filesystem::remove_all(h.home);
        std::filesystem::create_directories(h.home);
        if (hadOld)
            h.write("Beanies.csv", "old");
        h.savefile.choice = h.file("Beanies.csv");
        h.run([&] { exportcsvClick(h.st); });
        EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
        EXPECT_EQ(folder(), hadOld ? std::vector<std::string>{"Beanies.csv"} : std::vector<std::string>{});
        if (hadOld) {
            EXPECT_EQ(h.read("Beanies.csv"), "old");
        }
    }
}

struct FailureCase {
    const char* what;
    std::optional<std::size_t> failAfter; // bytes before the disk is full
    bool readOnly;                        // the old file's write bits off
    const char* reason;
};

class CsvExportFailure : public CsvExportFile, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CsvExportFailure, ShowsAnErrorAndLeavesTheOldFileAndNothingElse)
{
    fill(20000);
    h.write("Beanies.csv", "old");
    if (GetParam().readOnly)
        ::chmod(h.file("Beanies.csv").c_str(), 0444);
    h.savefile.choice = h.file("Beanies.csv");
    {
        std::optional<test::FailingWrites> full;
        if (GetParam().failAfter)
            full.emplace(*GetParam().failAfter);
        h.run([&] { exportcsvClick(h.st); });
    }
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"Cannot create file " + h.file("Beanies.csv") + "\n" +
                                                        GetParam().reason});
    EXPECT_EQ(h.read("Beanies.csv"), "old");
    EXPECT_EQ(folder(), std::vector<std::string>{"Beanies.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvExportFailure,
    ::testing::Values(FailureCase{"FirstPiece", 10, false, "No space left on device"},
                      FailureCase{"ALaterPiece", (5u << 20) / 2, false, "No space left on device"},
                      FailureCase{"ReadOnlyFile", std::nullopt, true, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace bw
