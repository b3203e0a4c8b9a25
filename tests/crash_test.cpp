// a3.pvd and a4.pvd under kill -9: every new file is on disk before the
// first rename, so a killed save leaves both old, both new, or (only between
// the two renames) a3.pvd new and a4.pvd old; never a torn file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "state/collectionfiles.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::Harness;
namespace fs = std::filesystem;

// A collection whose every line says which save wrote it.
void fillGeneration(MainState& st, int gen, int records)
{
    st.RecordList.clear();
    st.NoteList.clear();
    for (int i = 0; i < records; ++i) {
        const std::string key = "K" + std::to_string(1000000 + i);
        st.RecordList.add(test::recordLine({.key = key,
                                            .name = "Gen " + std::to_string(gen),
                                            .style = "4032",
                                            .birthday = "12251995",
                                            .retired = "06301998",
                                            .purchasePrice = "12.50",
                                            .marketValue = "20.00",
                                            .generation = "3",
                                            .general = "1",
                                            .hangTag = "2",
                                            .picture = "0"}));
        st.NoteList.add(key + "|gen " + std::to_string(gen) + " note");
    }
}

// The generation every line of the file carries; -1 if the lines disagree or
// the file is torn.
int generationOf(const std::string& bytes, int records, const char* marker)
{
    const auto lines = StringList::splitLines(bytes);
    if (static_cast<int>(lines.size()) != records || bytes.size() < 2 ||
        bytes.substr(bytes.size() - 2) != "\r\n")
        return -1;
    int gen = -2;
    for (const auto& l : lines) {
        const auto at = l.find(marker);
        if (at == std::string::npos)
            return -1;
        const int g = std::atoi(l.c_str() + at + std::string(marker).size());
        if (gen != -2 && g != gen)
            return -1;
        gen = g;
    }
    return gen;
}

std::vector<std::string> newFilesLeft(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".new~") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Runs prepare and then a save in a child, and kills the child with
// SIGKILL at a random moment within span microseconds of the save's start.
void killDuringSave(std::mt19937& rng, long span, const std::function<void()>& prepare,
                    const std::function<void()>& save)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        prepare();
        const char go = 'g';
        (void)!::write(ready[1], &go, 1);
        try {
            save();
        } catch (...) {
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    (void)!::read(ready[0], &go, 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(Crash, KilledBetweenTheTwoRenamesLeavesA3NewAndA4Old)
{
    Harness h;
    const int records = 50;
    fillGeneration(h.st, 1, records);
    h.st.appDir = h.root();
    saveCollection(h.st);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fillGeneration(h.st, 2, records);
        test::BetweenRenames kill([] { ::raise(SIGKILL); });
        try {
            saveCollection(h.st);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(generationOf(h.read("a3.pvd"), records, "|Gen "), 2);
    EXPECT_EQ(generationOf(h.read("a4.pvd"), records, "|gen "), 1);
    // a4.pvd's new file was never put in place; the next start clears it away.
    EXPECT_EQ(newFilesLeft(h.dir.path).size(), 1u);
    removeLeftoverTempFiles({h.root() / "a3.pvd", h.root() / "a4.pvd", h.root() / "a5.pvd"});
    EXPECT_TRUE(newFilesLeft(h.dir.path).empty());
}

// Kills a child at a random moment of one save, many times over, and counts
// what the files hold afterwards. BW_KILL_ROUNDS and BW_KILL_RECORDS make
// the run longer for a measurement.
TEST(Crash, KillNineAtRandomMomentsNeverTearsThePair)
{
    const char* roundsEnv = std::getenv("BW_KILL_ROUNDS");
    const char* recordsEnv = std::getenv("BW_KILL_RECORDS");
    const int rounds = roundsEnv ? std::atoi(roundsEnv) : 40;
    const int records = recordsEnv ? std::atoi(recordsEnv) : 5000;
    Harness h;
    h.st.appDir = h.root();

    // How long one save takes here, so that the kills fall inside it.
    fillGeneration(h.st, 0, records);
    const auto t0 = std::chrono::steady_clock::now();
    saveCollection(h.st);
    const auto took = std::chrono::steady_clock::now() - t0;
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 5 / 4 + 1;

    std::mt19937 rng(20261211);
    int bothOld = 0, bothNew = 0, a3NewA4Old = 0, torn = 0;
    for (int round = 1; round <= rounds; ++round) {
        MainState st;
        killDuringSave(
            rng, span,
            [&] {
                st.appDir = h.st.appDir;
                st.sys.boxes = &h.boxes;
                fillGeneration(st, round, records);
                st.onDisk.clear();
            },
            [&] { saveCollection(st); });

        const int g3 = generationOf(h.read("a3.pvd"), records, "|Gen ");
        const int g4 = generationOf(h.read("a4.pvd"), records, "|gen ");
        const int before = round - 1;
        if (g3 == before && g4 == before)
            ++bothOld;
        else if (g3 == round && g4 == round)
            ++bothNew;
        else if (g3 == round && g4 == before)
            ++a3NewA4Old;
        else
            ++torn;
        // The next round starts from a whole pair of this round's generation.
        fillGeneration(h.st, round, records);
        h.st.onDisk.clear();
        saveCollection(h.st);
        removeLeftoverTempFiles(
            {h.root() / "a3.pvd", h.root() / "a4.pvd", h.root() / "a5.pvd", h.root() / ".bindlewick.pair"});
    }
    std::cout << "kill -9 during a save of " << records << " records, " << rounds << " rounds: both old "
              << bothOld << ", both new " << bothNew << ", a3 new and a4 old " << a3NewA4Old << ", torn "
              << torn << "\n";
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(newFilesLeft(h.dir.path).empty());
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Each record's market value, and the value of every a5.pvd line, as the
// last line of its key: a5.pvd misses none of a3.pvd's values.
void expectHistoryOfRecords(const std::string& a3, const std::string& a5,
                            const std::vector<std::string>& shown, int round)
{
    std::map<std::string, std::string> onFile, visible;
    ASSERT_TRUE(a5.empty() || a5.ends_with("\r\n")) << round;
    for (const auto& line : StringList::splitLines(a5)) {
        ASSERT_EQ(std::count(line.begin(), line.end(), '|'), 2)
            << "torn line " << line << " in round " << round;
        onFile[splitField(line, 0)] = splitField(line, 2);
    }
    for (const auto& line : shown)
        visible[splitField(line, 0)] = splitField(line, 2);
    std::set<std::string> keys;
    for (const auto& record : StringList::splitLines(a3)) {
        const std::string key = splitField(record, FKey);
        keys.insert(key);
        EXPECT_EQ(onFile[key], splitField(record, FMarketValue)) << key << " in round " << round;
        EXPECT_EQ(visible[key], splitField(record, FMarketValue)) << key << " in round " << round;
    }
    for (const auto& [key, value] : visible)
        EXPECT_TRUE(keys.count(key)) << key << " shown but not in a3.pvd, round " << round;
}

// Saves that change a tenth of the values, each killed at a random moment,
// each followed by a start: the history always matches a3.pvd.
TEST(Crash, KillNineAtRandomMomentsKeepsA5WithA3)
{
    const char* roundsEnv = std::getenv("BW_KILL_ROUNDS");
    const int rounds = roundsEnv ? std::atoi(roundsEnv) : 30;
    const int records = 2000;
    Harness h;
    std::vector<std::string> lines;
    for (int i = 0; i < records; ++i)
        lines.push_back(test::recordLine(
            {.key = "K" + std::to_string(1000000 + i), .name = "Beanie", .marketValue = "1.00"}));
    h.startWith(lines);
    ASSERT_TRUE(h.boxes.shown.empty());
    h.run([&] { saveCollection(h.st); });

    std::mt19937 rng(20261213);
    long span = 0;
    int journalLeft = 0, untouched = 0, grown = 0;
    for (int round = 1; round <= rounds; ++round) {
        Harness cur;
        cur.home = h.home;
        cur.start();
        ASSERT_TRUE(cur.boxes.shown.empty()) << cur.boxes.texts().front();
        expectHistoryOfRecords(cur.read("a3.pvd"), cur.read("a5.pvd"), cur.st.valueHistory.list().copyLines(),
                               round);
        if (span == 0) {
            // How long one such save takes here, so that the kills fall inside it.
            for (int i = 0; i < records; i += 10)
                cur.st.RecordList.set(i, test::recordLine({.key = "K" + std::to_string(1000000 + i),
                                                           .name = "Beanie",
                                                           .marketValue = "0.50"}));
            const auto t0 = std::chrono::steady_clock::now();
            cur.run([&] { saveCollection(cur.st); });
            span =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                        .count() *
                    5 / 4 +
                1;
            continue;
        }
        const std::string a5Before = cur.read("a5.pvd");
        killDuringSave(
            rng, span,
            [&] {
                for (int i = round % 10; i < records; i += 10)
                    cur.st.RecordList.set(i,
                                          test::recordLine({.key = "K" + std::to_string(1000000 + i),
                                                            .name = "Beanie",
                                                            .marketValue = std::to_string(round) + ".00"}));
            },
            [&] { saveCollection(cur.st); });
        const bool journal = fs::exists(h.file(".bindlewick.a5journal"));
        const bool grew = h.read("a5.pvd").size() > a5Before.size();
        if (journal)
            ++journalLeft;
        else if (grew)
            ++grown;
        else
            ++untouched;
    }
    Harness last;
    last.home = h.home;
    last.start();
    expectHistoryOfRecords(last.read("a3.pvd"), last.read("a5.pvd"), last.st.valueHistory.list().copyLines(),
                           rounds + 1);
    std::cout << "kill -9 during a save that adds to a5.pvd, " << rounds << " rounds: journal left behind "
              << journalLeft << ", a5.pvd added to " << grown << ", a5.pvd untouched " << untouched << "\n";
}

} // namespace
} // namespace bw
