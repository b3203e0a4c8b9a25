// a5.pvd on disk: written with a3.pvd and a4.pvd in one crash-safe step, at
// every moment those are written, by the history rule.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "editing/addfind.h"
#include "editing/savedelete.h"
#include "import/csvread.h"
#include "import/importapply.h"
#include "import/importfields.h"
#include "platform/atomicfile.h"
#include "restore/restorebackup.h"
#include "state/collectionfiles.h"
#include "state/historyfile.h"
#include "state/historyjournal.h"
#include "state/pairmarker.h"
#include "state/valuehistory.h"
#include "store/record.h"
#include "tests/harness.h"
#include "tests/seams.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

using test::Harness;
namespace fs = std::filesystem;

std::string rec(const std::string& key, const std::string& name, const std::string& value)
{
    return key + "|" + name + "|s|||||1.00||" + value + "|0|0|0|0|0|";
}

// Noon of a day in the local time zone.
std::chrono::system_clock::time_point noonOf(int y, int m, int d)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct HistoryHarness : Harness {
    std::chrono::system_clock::time_point now = noonOf(2026, 12, 13);
    HistoryHarness()
    {
        st.clock = [this] { return now; };
    }
    void typeValue(const std::string& value) { valedit.value = value; }
    void save()
    {
        run([&] { savebuttClick(st); });
    }
};

// The history a new start in the folder shows.
std::vector<std::string> historyAtStart(const std::string& home)
{
    HistoryHarness again;
    again.home = home;
    again.start();
    EXPECT_TRUE(again.boxes.shown.empty()) << again.boxes.texts().front();
    return again.st.valueHistory.list().copyLines();
}

std::string linesOf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// After a start in the folder: every record of a3.pvd with a market value
// has it as its last line, in a5.pvd and in the history shown; the history
// shown has no line of a key that is not in a3.pvd.
void expectMatchingFiles(const std::string& home)
{
    const auto shown = historyAtStart(home);
    std::map<std::string, std::string> lastOnFile, lastShown;
    for (const auto& line : StringList::splitLines(test::readFile(home + "/a5.pvd")))
        lastOnFile[splitField(line, 0)] = splitField(line, 2);
    for (const auto& line : shown)
        lastShown[splitField(line, 0)] = splitField(line, 2);
    std::set<std::string> keys;
    for (const auto& line : StringList::splitLines(test::readFile(home + "/a3.pvd"))) {
        const std::string key = splitField(line, FKey);
        keys.insert(key);
        const std::string value = splitField(line, FMarketValue);
        if (!value.empty()) {
            EXPECT_EQ(lastOnFile[key], value) << key;
            EXPECT_EQ(lastShown[key], value) << key;
        }
    }
    for (const auto& [key, value] : lastShown)
        EXPECT_TRUE(keys.count(key)) << "a line shown for " << key << ", which is not in a3.pvd";
    EXPECT_FALSE(std::filesystem::exists(home + "/.bindlewick.a5journal"));
}

TEST(HistoryFiles, ACollectionWithoutA5StartsItsHistoryAtItsFirstWrite)
{
    HistoryHarness h;
    h.startWith({rec("AAAAAAAA", "Bongo", "5.00"), rec("BBBBBBBB", "Legs", "")});
    EXPECT_FALSE(h.exists("a5.pvd"));
    h.save();
    // Legs has no market value: no line.
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-12-13|5.00\r\n");
}

// Spot's long history keeps the dead lines of a delete below half the file.
const std::string kSpotLines = "CCCCCCCC|2025-01-02|1.00\r\nCCCCCCCC|2025-02-02|2.00\r\n"
                               "CCCCCCCC|2025-03-02|3.00\r\nCCCCCCCC|2025-04-02|4.00\r\n";

TEST(HistoryFiles, ChangesAreAddedAtTheEndAndReadBackAsTheRuleHasThem)
{
    HistoryHarness h;
    const std::string start = "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n" + kSpotLines;
    h.write("a5.pvd", start);
    h.startWith(
        {rec("AAAAAAAA", "Bongo", "4.00"), rec("BBBBBBBB", "Legs", "7.00"), rec("CCCCCCCC", "Spot", "4.00")});

    h.typeValue("5.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), start + "AAAAAAAA|2026-12-13|5.00\r\n");
    // The same day: the new line is read in place of the earlier one.
    h.typeValue("6.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), start + "AAAAAAAA|2026-12-13|5.00\r\nAAAAAAAA|2026-12-13|6.00\r\n");
    const std::string shown = start + "AAAAAAAA|2026-12-13|6.00\r\n";
    EXPECT_EQ(linesOf(h.st.valueHistory.list().copyLines()), shown);
    EXPECT_EQ(linesOf(historyAtStart(h.home)), shown);
    h.now = noonOf(2026, 12, 14);
    h.typeValue("6.50");
    h.save();
    EXPECT_EQ(linesOf(historyAtStart(h.home)), shown + "AAAAAAAA|2026-12-14|6.50\r\n");
    EXPECT_FALSE(h.exists(".bindlewick.a5journal"));

    // A delete leaves the file alone; its lines are no longer read.
    const std::string before = h.read("a5.pvd");
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.read("a5.pvd"), before);
    EXPECT_EQ(linesOf(historyAtStart(h.home)), "BBBBBBBB|2026-01-02|7.00\r\n" + kSpotLines);
}

TEST(HistoryFiles, DeleteAndUndoKeepTheLinesOfTheRecord)
{
    HistoryHarness h;
    const std::string start = "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-03-02|4.50\r\n" + kSpotLines;
    h.write("a5.pvd", start);
    h.startWith({rec("AAAAAAAA", "Bongo", "4.50"), rec("CCCCCCCC", "Spot", "4.00")});
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.read("a5.pvd"), start);
    EXPECT_EQ(linesOf(historyAtStart(h.home)), kSpotLines);
    // The undo writes a3.pvd alone: the lines are there for it all the same.
    h.run([&] { undoClick(h.st); });
    EXPECT_EQ(h.read("a5.pvd"), start);
    EXPECT_EQ(linesOf(historyAtStart(h.home)), start);
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), start);
}

TEST(HistoryFiles, AFileMostlyOfDeadLinesIsRewrittenWithoutThem)
{
    HistoryHarness h;
    std::string start;
    for (const char* key : {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"})
        start += std::string(key) + "|2026-01-02|4.00\r\n" + key + "|2026-02-02|5.00\r\n";
    h.write("a5.pvd", start);
    h.startWith(
        {rec("AAAAAAAA", "Bongo", "5.00"), rec("BBBBBBBB", "Legs", "5.00"), rec("CCCCCCCC", "Spot", "5.00")});
    const auto inode = [&] { return fileStateOf(Path::fromNative(h.file("a5.pvd"))).inode; };
    const auto first = inode();
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    // Two of six lines dead: left in place.
    EXPECT_EQ(h.read("a5.pvd"), start);
    EXPECT_EQ(inode(), first);
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    // Four of six: the file is written anew, its old version kept as a backup.
    EXPECT_EQ(h.read("a5.pvd"), "CCCCCCCC|2026-01-02|4.00\r\nCCCCCCCC|2026-02-02|5.00\r\n");
    bool kept = false;
    for (const auto& e : fs::directory_iterator(h.file("backups")))
        kept = kept || (e.path().filename().string().starts_with("a5.pvd.") &&
                        test::readFile(e.path().string()) == start);
    EXPECT_TRUE(kept);
    // Later changes are added to the rewritten file.
    h.typeValue("6.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"),
              "CCCCCCCC|2026-01-02|4.00\r\nCCCCCCCC|2026-02-02|5.00\r\nCCCCCCCC|2026-12-13|6.00\r\n");
}

TEST(HistoryFiles, ARecordWhoseLinesWereLeftUnreadBringsNoneBack)
{
    // CCCCCCCC was gone from a3.pvd at the start; a record of that key that
    // comes back starts a history of its own, as the rule has it.
    HistoryHarness h;
    h.write("a5.pvd", "CCCCCCCC|2026-01-02|4.00\r\nAAAAAAAA|2026-01-02|5.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "5.00")});
    EXPECT_EQ(linesOf(h.st.valueHistory.list().copyLines()), "AAAAAAAA|2026-01-02|5.00\r\n");
    h.st.RecordList.add(rec("CCCCCCCC", "Spot", "9.00"));
    h.run([&] { saveCollection(h.st); });
    const std::string expected = "AAAAAAAA|2026-01-02|5.00\r\nCCCCCCCC|2026-12-13|9.00\r\n";
    EXPECT_EQ(h.read("a5.pvd"), expected);
    EXPECT_EQ(linesOf(historyAtStart(h.home)), expected);
}

TEST(HistoryFiles, AClockSetBackRewritesTheFileInOrder)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-12-20|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("5.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-12-13|5.00\r\n");
}

TEST(HistoryFiles, AddingAndClosingWriteTheHistoryToo)
{
    HistoryHarness h;
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("9.00");
    h.nameedit.value = "Spot";
    h.run([&] { addbuttonClick(h.st); });
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-12-13|9.00\r\n");
    h.typeValue("3.00"); // the new record's value
    h.close();
    const auto lines = StringList::splitLines(h.read("a5.pvd"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(splitField(lines[1], 2), "3.00");
    expectMatchingFiles(h.home);
}

// Commands that write a3.pvd in place of the run's lists.
void importValue(HistoryHarness& h, const std::string& value)
{
    const CsvTable t = readCsv("Name,Market Value\r\nSpot," + value + "\r\n");
    const ImportPlan plan =
        planImport(t, matchHeaders(t.rows.at(0)), pickEntries(h.st.ui), {h.st.dateOrder, false});
    h.run([&] { applyImport(h.st, plan, {}); });
}

TEST(HistoryFiles, ImportUndoAndRestoreWriteTheHistoryToo)
{
    HistoryHarness h;
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.save(); // Bongo's first line, and a backup pair to restore later
    importValue(h, "7.5");
    ASSERT_EQ(h.st.RecordList.count(), 2);
    const std::string spot = splitField(h.st.RecordList.at(1), FKey);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-12-13|4.00\r\n" + spot + "|2026-12-13|7.50\r\n");
    expectMatchingFiles(h.home);

    h.now = noonOf(2026, 12, 14);
    h.run([&] { undoClick(h.st); }); // Spot goes: its lines are no longer read
    expectMatchingFiles(h.home);
    h.run([&] { redoClick(h.st); }); // and come back unchanged
    EXPECT_EQ(StringList::splitLines(h.read("a5.pvd")).size(), 2u);
    expectMatchingFiles(h.home);

    // The oldest copy holds Bongo alone at 4.00; a restore of it after a
    // change of value puts 4.00 back as the day's value.
    h.run([&] { showRecordAt(h.st, 0); });
    h.typeValue("6.00");
    h.save();
    const auto copies = listBackups(h.st);
    ASSERT_FALSE(copies.empty());
    h.boxes.answer(Answer::Yes);
    bool restored = false;
    h.run([&] { restored = restoreBackup(h.st, copies.back()); });
    ASSERT_TRUE(restored);
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(StringList::splitLines(h.read("a5.pvd")).back(), "AAAAAAAA|2026-12-14|4.00");
    expectMatchingFiles(h.home);
}

TEST(HistoryFiles, AnImportWithAnUnreadableA5WritesTheRestAndLeavesIt)
{
    HistoryHarness h;
    fs::create_symlink(h.file("gone/a5.pvd"), h.file("a5.pvd"));
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.boxes.shown.clear();
    importValue(h, "7.50");
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_NE(h.read("a3.pvd").find("|Spot|"), std::string::npos);
    EXPECT_EQ(h.st.RecordList.count(), 2);
    EXPECT_TRUE(fs::is_symlink(h.file("a5.pvd")));
}

TEST(HistoryFiles, AnUnreadableA5IsLeftAsItIsAndSaid)
{
    HistoryHarness h;
    fs::create_symlink(h.file("gone/a5.pvd"), h.file("a5.pvd"));
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    h.boxes.shown.clear();
    h.typeValue("5.00");
    h.save();
    EXPECT_NE(h.read("a3.pvd").find("|5.00|"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(h.file("a5.pvd")));
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text,
              "Cannot create file " + h.file("a5.pvd") +
                  "\nIt could not be read when Bindlewick started, so it is left as it is.");
}

TEST(HistoryFiles, AChangedA5IsNotOverwrittenWithoutAsking)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-02-02|4.50\r\n");
    h.typeValue("5.00");
    h.boxes.answer(Answer::No);
    h.save();
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_NE(h.boxes.shown[0].text.find(h.file("a5.pvd")), std::string::npos);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-02-02|4.50\r\n");
    EXPECT_EQ(h.read("a3.pvd"), rec("AAAAAAAA", "Bongo", "4.00") + "\r\n");
}

struct FailCase {
    const char* what;
    std::size_t bytes;
    bool clockBack; // a5.pvd is then rewritten within the step
};

void PrintTo(const FailCase& c, std::ostream* out)
{
    *out << c.what;
}

class HistoryWriteFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(HistoryWriteFails, ChangesNoneOfTheThreeAndLeavesNoJournal)
{
    const FailCase c = GetParam();
    std::string history;
    for (int year = 2000; year < 2020; ++year)
        history += "BBBBBBBB|" + std::to_string(year) + "-01-01|" + std::to_string(year - 1990) + ".00\r\n";
    history += std::string("AAAAAAAA|") + (c.clockBack ? "2026-12-20" : "2026-01-01") + "|4.00\r\n";
    HistoryHarness h;
    h.write("a5.pvd", history);
    h.startWith({rec("AAAAAAAA", "Bongo with a name long enough to make a3.pvd the longest new file", "4.00"),
                 rec("BBBBBBBB", "Legs", "29.00")});
    h.save();
    const std::string a3 = h.read("a3.pvd"), a4 = h.read("a4.pvd"), a5 = h.read("a5.pvd");
    ASSERT_GT(a3.size(), 120u);
    h.typeValue("5.00");
    {
        test::FailingWrites full(c.bytes);
        h.save();
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text.rfind("Cannot create file ", 0), 0u) << h.boxes.shown[0].text;
    EXPECT_EQ(h.read("a3.pvd"), a3);
    EXPECT_EQ(h.read("a4.pvd"), a4);
    EXPECT_EQ(h.read("a5.pvd"), a5);
    EXPECT_FALSE(h.exists(".bindlewick.a5journal"));
    expectMatchingFiles(h.home);
}

INSTANTIATE_TEST_SUITE_P(Points, HistoryWriteFails,
                         ::testing::Values(FailCase{"TheJournal", 5, false},
                                           FailCase{"A3AfterTheJournal", 110, false},
                                           FailCase{"TheRewrite", 110, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(HistoryFiles, LinesThatCouldNotBeAddedComeFromTheJournalAtTheNextStart)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("5.00");
    {
        // Every new file is on disk by then; the adding to a5.pvd fails.
        test::BetweenRenames full([] { failWritesAfterBytes(0); });
        test::FailingWrites reset(1u << 30);
        h.save();
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text.rfind("Cannot create file " + h.file("a5.pvd"), 0), 0u)
        << h.boxes.shown[0].text;
    EXPECT_NE(h.read("a3.pvd").find("|5.00|"), std::string::npos);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\n");
    ASSERT_TRUE(h.exists(".bindlewick.a5journal"));
    EXPECT_EQ(linesOf(h.st.valueHistory.list().copyLines()),
              "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|5.00\r\n");
    expectMatchingFiles(h.home);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|5.00\r\n");
}

TEST(HistoryFiles, AfterAFailedAddingTheRunWritesTheFileWhole)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("5.00");
    {
        test::BetweenRenames full([] { failWritesAfterBytes(0); });
        test::FailingWrites reset(1u << 30);
        h.save();
    }
    h.boxes.shown.clear();
    h.now = noonOf(2026, 12, 14);
    h.typeValue("6.00");
    h.save();
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.read("a5.pvd"),
              "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|5.00\r\nAAAAAAAA|2026-12-14|6.00\r\n");
    EXPECT_FALSE(h.exists(".bindlewick.a5journal"));
}

TEST(HistoryFiles, AnAddedLineMakesNoBackupCopy)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("5.00");
    h.save();
    ASSERT_TRUE(h.exists("backups/"));
    for (const auto& e : fs::directory_iterator(h.file("backups")))
        EXPECT_FALSE(e.path().filename().string().starts_with("a5.pvd.")) << e.path();
}

TEST(HistoryFiles, AChangedA5OverwrittenOnYesHoldsThisRunsHistoryOnly)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\nZZZZZZZZ|2026-02-02|4.50\r\n");
    h.typeValue("5.00");
    h.boxes.answer(Answer::Yes);
    h.save();
    // Not added onto the other program's version: replaced, as asked.
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|5.00\r\n");
}

} // namespace
} // namespace bw

namespace bw {
namespace {

TEST(HistoryFilesQuiet, ASaveThatChangedNoValueLeavesA5AsItIs)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    const auto inode = [&] { return fileStateOf(Path::fromNative(h.file("a5.pvd"))).inode; };
    const auto first = inode();
    h.nameedit.value = "Bongo the ape"; // not a value
    h.save();
    // Replacing the file would give it a new inode.
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\n");
    h.typeValue("4.50");
    h.save();
    // Added to, not replaced.
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|4.50\r\n");
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// A save killed before the k-th rename after the first (a3.pvd in place, the
// rest not), then a start: the files agree again.
enum class Change { Value, Delete, ClockBack };
struct KillCase {
    const char* name;
    int renamesDone;
    Change change;
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.name;
}

class HistoryKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(HistoryKill, AStartAfterAKillBetweenTheRenamesLeavesA5MatchingA3)
{
    const KillCase c = GetParam();
    HistoryHarness h;
    const std::string oldA5 = std::string("AAAAAAAA|") +
                              (c.change == Change::ClockBack ? "2026-12-20" : "2026-01-02") +
                              "|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n";
    h.write("a5.pvd", oldA5);
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00"), rec("BBBBBBBB", "Legs", "7.00")});
    const std::string oldA3 = h.read("a3.pvd");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int renames = 0;
        betweenRenames([&] {
            if (++renames == c.renamesDone)
                ::raise(SIGKILL);
        });
        try {
            if (c.change == Change::Delete) {
                h.boxes.answer(Answer::Yes);
                deletebuttonClick(h.st);
            } else {
                h.typeValue("5.00");
                savebuttClick(h.st);
            }
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The kill fell between the files: a3.pvd is new, a5.pvd still old.
    ASSERT_NE(h.read("a3.pvd"), oldA3);
    ASSERT_EQ(h.read("a5.pvd"), oldA5);
    expectMatchingFiles(h.home);
}

INSTANTIATE_TEST_SUITE_P(Renames, HistoryKill,
                         ::testing::Values(KillCase{"DeleteAfterA3", 1, Change::Delete},
                                           KillCase{"ValueAfterA3", 1, Change::Value},
                                           KillCase{"RewriteAfterA3", 1, Change::ClockBack},
                                           KillCase{"RewriteAfterA4", 2, Change::ClockBack}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw

namespace bw {
namespace {

// A journal found at a start, in each situation a killed save can leave.
struct JournalCase {
    const char* what;
    std::uint64_t generationAhead; // 1: the step never put its marker in place
    bool a3Changed;                // a3.pvd is not the step's version
    bool alreadyAdded;             // killed after adding, before removing the journal
    bool otherA5;                  // a5.pvd is not the file the lines were meant for
    bool added;
};

void PrintTo(const JournalCase& c, std::ostream* out)
{
    *out << c.what;
}

class HistoryJournalAtStart : public ::testing::TestWithParam<JournalCase> {};

TEST_P(HistoryJournalAtStart, IsAppliedOnlyForTheStepThatPutA3InPlace)
{
    const JournalCase c = GetParam();
    HistoryHarness h;
    const std::string a5 = "AAAAAAAA|2026-01-02|4.00\r\n";
    const std::string line = "AAAAAAAA|2026-12-13|5.00\r\n";
    h.write("a5.pvd", a5);
    h.startWith({rec("AAAAAAAA", "Bongo", "5.00")});
    h.save(); // the marker names this a3.pvd
    ASSERT_EQ(h.read("a5.pvd"), a5 + line);
    h.write("a5.pvd", c.alreadyAdded ? a5 + line : a5);
    if (c.a3Changed)
        h.write("a3.pvd", rec("AAAAAAAA", "Bongo", "4.00") + "\r\n");
    std::uint64_t generation = 0;
    for (const auto& e : readPairMarker(h.root()))
        if (e.name == "a3.pvd")
            generation = e.generation;
    ASSERT_GT(generation, 0u);
    writeHistoryJournal(h.root(), {generation + c.generationAhead, a5.size(),
                                   contentHashOf(c.otherA5 ? "BBBBBBBB|2026-01-02|4.00\r\n" : a5), line});

    HistoryHarness again;
    again.home = h.home;
    again.start();
    EXPECT_TRUE(again.boxes.shown.empty());
    const std::string expected = c.added || c.alreadyAdded ? a5 + line : a5;
    EXPECT_EQ(again.read("a5.pvd"), expected) << c.what;
    // The run knows the file as it is now, not as it was before the journal.
    std::string shown;
    for (const std::string_view l : again.st.valueHistory.list().lines())
        shown += std::string(l) + "\r\n";
    EXPECT_EQ(shown, expected) << c.what;
    EXPECT_FALSE(again.exists(".bindlewick.a5journal"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryJournalAtStart,
    ::testing::Values(
        JournalCase{"a3.pvd of the step in place: the lines are added", 0, false, false, false, true},
        JournalCase{"the step stopped before its renames: dropped", 1, false, false, false, false},
        JournalCase{"a3.pvd is not the step's: dropped", 0, true, false, false, false},
        JournalCase{"the lines were added already: added once", 0, false, true, false, true},
        JournalCase{"a5.pvd is another file: dropped", 0, false, false, true, false}));

TEST(HistoryJournalAtStart, AJournalThatCannotBeReadKeepsA5FromBeingWritten)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    fs::create_directory(h.file(".bindlewick.a5journal"));
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_NE(h.boxes.shown[0].text.find(".bindlewick.a5journal"), std::string::npos)
        << h.boxes.shown[0].text;
    h.boxes.shown.clear();
    h.typeValue("5.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\n");
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text,
              "Cannot create file " + h.file("a5.pvd") +
                  "\nIt could not be read when Bindlewick started, so it is left as it is.");
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Many saves of random changes (values, days, deletes and returns): the run's history is the rule's after
// each, and a start reads the file back as the rule's lines of the records.
TEST(HistoryFiles, RandomSavesKeepTheRulesHistory)
{
    HistoryHarness h;
    const std::vector<std::string> keys = {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE"};
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|1.00\r\nCCCCCCCC|2026-01-02|2.00\r\nZZZZZZZZ|2026-01-02|2.00\r\n");
    std::vector<std::string> start;
    for (const auto& key : keys)
        start.push_back(rec(key, "n", "1.00"));
    h.startWith(start);
    std::vector<std::string> gone;
    std::mt19937 rng(2026);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int step = 0; step < 200; ++step) {
        const std::size_t what = pick(10);
        StringList& records = h.st.RecordList;
        if (what < 5 && !records.empty()) {
            const int at = static_cast<int>(pick(records.count()));
            const char* values[] = {"", "1.00", "2.00", "3.50"};
            records.set(at, rec(splitField(records.at(at), FKey), "n", values[pick(4)]));
        } else if (what == 5) {
            h.now += std::chrono::hours(24);
        } else if (what == 7 && records.count() > 1) {
            const int at = static_cast<int>(pick(records.count()));
            gone.emplace_back(records.at(at));
            records.remove(at);
        } else if (what == 8 && !gone.empty()) {
            records.add(gone.back());
            gone.pop_back();
        }
        const auto expected = nextValueHistory(h.st.valueHistory.list().copyLines(), records, isoDay(h.now));
        h.run([&] { saveCollection(h.st); });
        ASSERT_TRUE(h.boxes.shown.empty()) << step << ": " << h.boxes.texts().front();
        ASSERT_EQ(h.st.valueHistory.list().copyLines(), expected) << "step " << step;
        if (step % 10 == 9) {
            ASSERT_EQ(historyAtStart(h.home), historyOnFile(expected, records)) << "step " << step;
        }
    }
}

} // namespace
} // namespace bw

namespace bw {
namespace {

TEST(HistoryFiles, AValuePutInA3GetsItsLineThoughTheStepFailsAfterIt)
{
    // a4.pvd could not be read at the start: the save writes a3.pvd and
    // then stops at it.
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    fs::create_symlink(h.file("gone/a4.pvd"), h.file("a4.pvd"));
    h.write("a3.pvd", rec("AAAAAAAA", "Bongo", "4.00") + "\r\n");
    h.start();
    h.boxes.shown.clear();
    h.typeValue("5.00");
    h.save();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_NE(h.boxes.shown[0].text.find(h.file("a4.pvd")), std::string::npos) << h.boxes.shown[0].text;
    EXPECT_NE(h.read("a3.pvd").find("|5.00|"), std::string::npos);
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nAAAAAAAA|2026-12-13|5.00\r\n");
    EXPECT_FALSE(h.exists(".bindlewick.a5journal"));
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// The first save after a start finds what changed from the marks the start
// made: each record's line as the rule has it, and nothing for the rest.
struct FirstSaveCase {
    const char* what;
    std::string key, lines, value, added;
};

TEST(HistoryFiles, TheFirstSaveAfterAStartAddsExactlyTheChangedValues)
{
    const std::vector<FirstSaveCase> cases = {
        {"changed value", "AAAAAAAA", "AAAAAAAA|2026-01-02|4.00\r\n", "5.00", "AAAAAAAA|2026-12-13|5.00\r\n"},
        {"unchanged value", "BBBBBBBB", "BBBBBBBB|2026-01-02|7.00\r\n", "7.00", ""},
        {"empty value", "CCCCCCCC", "CCCCCCCC|2026-01-02|3.00\r\n", "", ""},
        {"a record without lines", "DDDDDDDD", "", "2.00", "DDDDDDDD|2026-12-13|2.00\r\n"},
        {"no lines and no value", "EEEEEEEE", "", "", ""},
        {"changed today already", "FFFFFFFF", "FFFFFFFF|2026-12-13|1.00\r\n", "6.00",
         "FFFFFFFF|2026-12-13|6.00\r\n"},
        {"back to an earlier value", "GGGGGGGG", "GGGGGGGG|2026-01-02|1.00\r\nGGGGGGGG|2026-02-02|2.00\r\n",
         "1.00", "GGGGGGGG|2026-12-13|1.00\r\n"},
        {"last of several unchanged", "HHHHHHHH", "HHHHHHHH|2026-01-02|1.00\r\nHHHHHHHH|2026-02-02|2.00\r\n",
         "2.00", ""},
    };
    // A dead line first, so that the lines read stand one place before
    // where they stand in the file.
    std::string start = "ZZZZZZZZ|2025-01-01|9.00\r\n", added;
    std::vector<std::string> records;
    for (const auto& c : cases) {
        start += c.lines;
        added += c.added;
        records.push_back(rec(c.key, c.what, c.value));
    }
    HistoryHarness h;
    h.write("a5.pvd", start);
    h.startWith(records);
    h.save();
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_EQ(h.read("a5.pvd"), start + added);
    // The run's history is what a new start reads.
    EXPECT_EQ(linesOf(h.st.valueHistory.list().copyLines()), linesOf(historyAtStart(h.home)));
    // And the save after it, with nothing changed, adds nothing.
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), start + added);
}

// Two records of one key (a hand-edited file) share its lines: the first
// save gives the line of the one whose value is not the key's last, as a
// look at every record would.
TEST(HistoryFiles, TheFirstSaveAfterAStartGivesARecordSharingAKeyItsLine)
{
    const std::string start = "IIIIIIII|2026-01-02|4.00\r\n";
    for (const bool changedFirst : {false, true}) {
        HistoryHarness h;
        h.write("a5.pvd", start);
        h.startWith({rec("IIIIIIII", "One", changedFirst ? "5.00" : "4.00"),
                     rec("IIIIIIII", "Two", changedFirst ? "4.00" : "5.00")});
        h.save();
        ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
        EXPECT_EQ(h.read("a5.pvd"), start + "IIIIIIII|2026-12-13|5.00\r\n") << changedFirst;
    }
}

} // namespace
} // namespace bw
