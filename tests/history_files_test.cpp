// a5.pvd on disk: written with a3.pvd and a4.pvd in one crash-safe step, at
// every moment those are written, by the history rule.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "editing/addfind.h"
#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "state/collectionfiles.h"
#include "store/record.h"
#include "tests/harness.h"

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

// Every a5.pvd line belongs to a record of a3.pvd, and every record of a3.pvd
// with a market value has its value as its last line.
void expectMatchingFiles(const std::string& a3, const std::string& a5)
{
    std::map<std::string, std::string> lastValue;
    for (const auto& line : StringList::splitLines(a5))
        lastValue[splitField(line, 0)] = splitField(line, 2);
    std::set<std::string> keys;
    for (const auto& line : StringList::splitLines(a3)) {
        const std::string key = splitField(line, FKey);
        keys.insert(key);
        const std::string value = splitField(line, FMarketValue);
        if (!value.empty()) {
            EXPECT_EQ(lastValue[key], value) << key;
        }
    }
    for (const auto& [key, value] : lastValue)
        EXPECT_TRUE(keys.count(key)) << "a5.pvd line for " << key << ", which is not in a3.pvd";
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

TEST(HistoryFiles, SameDayReplacesLaterDayAddsDeleteDrops)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00"), rec("BBBBBBBB", "Legs", "7.00")});

    h.typeValue("5.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"),
              "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\nAAAAAAAA|2026-12-13|5.00\r\n");
    h.typeValue("6.00");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"),
              "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\nAAAAAAAA|2026-12-13|6.00\r\n");
    h.now = noonOf(2026, 12, 14);
    h.typeValue("6.50");
    h.save();
    EXPECT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n"
                                "AAAAAAAA|2026-12-13|6.00\r\nAAAAAAAA|2026-12-14|6.50\r\n");

    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    EXPECT_EQ(h.read("a5.pvd"), "BBBBBBBB|2026-01-02|7.00\r\n");
    expectMatchingFiles(h.read("a3.pvd"), h.read("a5.pvd"));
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
    expectMatchingFiles(h.read("a3.pvd"), h.read("a5.pvd"));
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
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a5.pvd") +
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

TEST(HistoryFiles, AFailedWriteChangesNoneOfTheThree)
{
    // The injected failure hits each file that is longer than the count:
    // a3.pvd's new file, or only a5.pvd's, which holds Legs' long history.
    std::string history;
    for (int year = 2000; year < 2020; ++year)
        history += "BBBBBBBB|" + std::to_string(year) + "-01-01|" + std::to_string(year - 1990) + ".00\r\n";
    for (std::size_t bytes : {std::size_t{5}, std::size_t{120}}) {
        HistoryHarness h;
        h.write("a5.pvd", history);
        h.startWith({rec("AAAAAAAA", "Bongo", "4.00"), rec("BBBBBBBB", "Legs", "29.00")});
        h.save();
        const std::string a3 = h.read("a3.pvd"), a4 = h.read("a4.pvd"), a5 = h.read("a5.pvd");
        ASSERT_LT(a3.size() / 2, 120u);
        ASSERT_GT(a5.size(), 120u);
        h.boxes.answer(Answer::Yes);
        failWritesAfterBytes(bytes);
        h.run([&] { deletebuttonClick(h.st); });
        failWritesAfterBytes(std::nullopt);
        ASSERT_EQ(h.boxes.shown.size(), 2u) << bytes;
        EXPECT_EQ(h.boxes.shown[1].text.rfind("Cannot create file ", 0), 0u) << h.boxes.shown[1].text;
        EXPECT_EQ(h.read("a3.pvd"), a3) << bytes;
        EXPECT_EQ(h.read("a4.pvd"), a4) << bytes;
        EXPECT_EQ(h.read("a5.pvd"), a5) << bytes;
        expectMatchingFiles(h.read("a3.pvd"), h.read("a5.pvd"));
    }
}

TEST(HistoryFiles, BackupsKeepTheOldHistory)
{
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\n");
    h.startWith({rec("AAAAAAAA", "Bongo", "4.00")});
    h.typeValue("5.00");
    h.save();
    bool kept = false;
    for (const auto& e : fs::directory_iterator(h.file("backups")))
        if (e.path().filename().string().starts_with("a5.pvd.") &&
            test::readFile(e.path().string()) == "AAAAAAAA|2026-01-02|4.00\r\n")
            kept = true;
    EXPECT_TRUE(kept);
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
    EXPECT_NE(inode(), first);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// A write of the three files killed before the k-th rename after the first
// (a3.pvd in place, the rest not), then a start: the files agree again.
struct KillCase {
    const char* name;
    int renamesDone;
    bool deletes; // else the value of the first record changes
};

class HistoryKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(HistoryKill, AStartAfterAKillBetweenTheRenamesLeavesA5MatchingA3)
{
    const KillCase c = GetParam();
    HistoryHarness h;
    h.write("a5.pvd", "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n");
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
            if (c.deletes) {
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
    ASSERT_EQ(h.read("a5.pvd"), "AAAAAAAA|2026-01-02|4.00\r\nBBBBBBBB|2026-01-02|7.00\r\n");

    HistoryHarness again;
    again.home = h.home;
    again.start();
    EXPECT_TRUE(again.boxes.shown.empty()) << again.boxes.texts().front();
    expectMatchingFiles(again.read("a3.pvd"), again.read("a5.pvd"));
}

INSTANTIATE_TEST_SUITE_P(Renames, HistoryKill,
                         ::testing::Values(KillCase{"DeleteAfterA3", 1, true}, KillCase{"DeleteAfterA4", 2, true},
                                           KillCase{"ValueAfterA3", 1, false}, KillCase{"ValueAfterA4", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
