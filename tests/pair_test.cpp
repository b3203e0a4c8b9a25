// A save killed between the renames of a3.pvd and a4.pvd: the next start
// puts the a4.pvd that belongs to the new a3.pvd in place, or says which
// files disagree.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/contenthash.h"
#include "state/collectionfiles.h"
#include "state/pairmarker.h"
#include "tests/harness.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

const std::string kOldA3 = "AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|\r\n";
const std::string kOldA4 = "AbcDefGh|old note\r\n";

// Saves once, then saves new notes and a new name in a child that is killed
// after a3.pvd is in place and before a4.pvd is.
void killBetweenRenames(test::Harness& h)
{
    h.startWith({"AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|"}, {"AbcDefGh|old note"});
    h.close();
    ASSERT_EQ(h.read("a4.pvd"), kOldA4);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        h.nameedit.setText("Teddy");
        h.memo.value = {"new note"};
        h.st.notesChanged = true;
        betweenRenames([] { ::raise(SIGKILL); });
        try {
            FormClose(h.st);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_NE(h.read("a3.pvd").find("|Teddy|"), std::string::npos);
    ASSERT_EQ(h.read("a4.pvd"), kOldA4);
}

TEST(Pair, AStartAfterAKillBetweenTheRenamesPutsTheMatchingNotesInPlace)
{
    test::Harness first;
    killBetweenRenames(first);
    test::Harness h;
    h.home = first.home;
    h.start();
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_EQ(h.read("a4.pvd"), "AbcDefGh|new note\r\n");
    EXPECT_EQ(h.memo.value, std::vector<std::string>{"new note"});
    EXPECT_EQ(h.nameedit.text(), "Teddy");
}

TEST(Pair, WhenTheMatchingNotesAreGoneTheStartSaysWhichFilesDisagree)
{
    test::Harness first;
    killBetweenRenames(first);
    removeLeftoverTempFiles({first.root() / "a4.pvd"});
    test::Harness h;
    h.home = first.home;
    h.start();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(h.boxes.shown[0].text, pairWarning({h.file("a4.pvd"), h.file("a3.pvd")}));
    EXPECT_NE(h.boxes.shown[0].text.find(h.file("a4.pvd") + " and " + h.file("a3.pvd")), std::string::npos);
    // Once: the next save makes the files one step again.
    h.close();
    test::Harness again;
    again.home = first.home;
    again.start();
    EXPECT_TRUE(again.boxes.shown.empty()) << again.boxes.texts().front();
}

TEST(Pair, AWholePairBroughtBackFromTheBackupsIsNoTornOne)
{
    test::Harness h;
    h.startWith({"AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|"}, {"AbcDefGh|old note"});
    h.nameedit.setText("Teddy");
    h.close();
    // The user copies back both files as they were before that save.
    test::writeFile(h.file("a3.pvd"), kOldA3);
    test::writeFile(h.file("a4.pvd"), kOldA4);
    test::Harness again;
    again.home = h.home;
    again.start();
    EXPECT_TRUE(again.boxes.shown.empty()) << again.boxes.texts().front();
    EXPECT_EQ(again.read("a4.pvd"), kOldA4);
    EXPECT_EQ(again.nameedit.text(), "Bear");
}

// Start-up hands checkPair the hashes its loads made instead of reading the
// files again: the judgement is by those.
TEST(Pair, TheFilesAreJudgedByTheHashesGiven)
{
    struct Case {
        const char* what;
        bool a4New, a4Readable;
        std::vector<std::string> restored;
        std::string a4After;
    };
    const std::vector<Case> cases = {
        {"as on disk: a4.pvd still old", false, true, {"a4.pvd"}, "AbcDefGh|new note\r\n"},
        {"a4.pvd said to be new already", true, true, {}, kOldA4},
        {"a4.pvd said to be unreadable", false, false, {}, kOldA4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness first;
        killBetweenRenames(first);
        std::uint64_t a4Step = 0;
        for (const auto& e : readPairMarker(first.root()))
            if (e.name == "a4.pvd")
                a4Step = e.hash;
        std::vector<std::string> restored;
        const auto lost = checkPair(
            first.root(), first.root() / "backups",
            [&](const std::string& name, std::uint64_t& hash) {
                if (name != "a4.pvd")
                    return markerHashOf(first.root() / name, hash);
                hash = c.a4New ? a4Step : contentHashOf(kOldA4);
                return c.a4Readable;
            },
            &restored);
        EXPECT_TRUE(lost.empty());
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(first.read("a4.pvd"), c.a4After);
    }
}

} // namespace
} // namespace bw
