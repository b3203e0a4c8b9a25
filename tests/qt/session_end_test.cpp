// The session ends (logout, shutdown, kill, a closed terminal, Ctrl+C): the
// real window, in a fresh process of this test program with an unsaved edit
// typed into it, gets the signal and leaves its files as a close would.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/sessionend_qt.h"
#include "tests/qt/window_fixture.h"

namespace bw {
namespace {

// The child's side: set only in the process the test starts.
const char* const kChildFolder = "BW_SESSION_END_FOLDER";
const char* const kChildSignal = "BW_SESSION_END_SIGNAL";
const char* const kChildChange = "BW_SESSION_END_CHANGE";

class SessionEndChild : public test::WindowTest {};

TEST_F(SessionEndChild, TypesAnEditAndIsSignalled)
{
    const char* folder = std::getenv(kChildFolder);
    if (!folder)
        GTEST_SKIP() << "runs only as the child of the session end tests";
    home = folder;
    QtMessageBoxes::takeAsked();
    Tmain& w = open();
    SessionEnd end(w.state());
    QLineEdit* name = control<QLineEdit>("nameedit");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, " Teddy");
    QWidget* memo = control("memo");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "typed note");
    if (const char* change = std::getenv(kChildChange))
        test::writeFile(file("a3.pvd"), change);
    ::kill(::getpid(), std::atoi(std::getenv(kChildSignal)));
    QApplication::exec();
    // Nobody is there to answer a question.
    const bool asked = !QtMessageBoxes::takeAsked().empty();
    window.reset();
    std::_Exit(asked ? 4 : 3);
}

struct SignalCase {
    const char* name;
    int sig;
};

class SessionEndTest : public test::WindowTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    // Runs the child until the signal ends it; false when it asked a
    // question, failed, or did not end by itself within the time.
    bool runChild(const std::string& change = {})
    {
        writeRecords(2);
        test::writeFile(file("a4.pvd"), "KeyAabcd|old note\r\n");
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv(kChildFolder, home.c_str(), 1);
            ::setenv(kChildSignal, std::to_string(GetParam().sig).c_str(), 1);
            if (!change.empty())
                ::setenv(kChildChange, change.c_str(), 1);
            ::execl("/proc/self/exe", "bindle_qt_tests", "--gtest_filter=SessionEndChild.*", nullptr);
            std::_Exit(127);
        }
        for (int i = 0; i < 400; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child)
                return WIFEXITED(status) && WEXITSTATUS(status) == 3;
            ::usleep(50000);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return false;
    }
};

TEST_P(SessionEndTest, TheUnsavedEditIsWrittenAsACloseWouldWriteIt)
{
    ASSERT_TRUE(runChild());
    const std::string a3 = test::readFile(file("a3.pvd"));
    EXPECT_EQ(a3.substr(0, a3.find("\r\n")), "KeyAabcd|Bean 1 Teddy|S1|01021998||||1.00|2.00|3.00|0|0|0|0|0|");
    EXPECT_EQ(test::readFile(file("a4.pvd")), "KeyAabcd|old note\r\nKeyAabcd|typed note\r\n");
}

// A file changed on disk would need a question: nothing is written.
TEST_P(SessionEndTest, AChangedFileOnDiskIsLeftAsItIs)
{
    const std::string external = "KeyXabcd|From elsewhere||||||||||0|0|0|0|0|0|\r\n";
    ASSERT_TRUE(runChild(external));
    EXPECT_EQ(test::readFile(file("a3.pvd")), external);
    EXPECT_EQ(test::readFile(file("a4.pvd")), "KeyAabcd|old note\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP},
                                           SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
