// The session ends (logout, shutdown, kill, a closed terminal, Ctrl+C): the
// real window in a child process, with an unsaved edit typed into it, gets
// the signal and leaves its files as a close would.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/sessionend_qt.h"
#include "tests/qt/window_fixture.h"

namespace bw {
namespace {

struct SignalCase {
    const char* name;
    int sig;
};

class SessionEndTest : public test::WindowTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    // Runs the window in a child until the signal ends it; false when the
    // child asked a question or did not end by itself within the time.
    bool runChild(const std::function<void()>& beforeSignal)
    {
        writeRecords(2);
        test::writeFile(file("a4.pvd"), "KeyAabcd|old note\r\n");
        const pid_t child = ::fork();
        if (child == 0) {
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
            beforeSignal();
            ::kill(::getpid(), GetParam().sig);
            QApplication::exec();
            // Nobody is there to answer a question.
            const bool asked = !QtMessageBoxes::takeAsked().empty();
            window.reset();
            ::_exit(asked ? 4 : 3);
        }
        for (int i = 0; i < 200; ++i) {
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
    ASSERT_TRUE(runChild([] {}));
    const std::string a3 = test::readFile(file("a3.pvd"));
    EXPECT_EQ(a3.substr(0, a3.find("\r\n")), "KeyAabcd|Bean 1 Teddy|S1|01021998||||1.00|2.00|3.00|0|0|0|0|0|");
    EXPECT_EQ(test::readFile(file("a4.pvd")), "KeyAabcd|old note\r\nKeyAabcd|typed note\r\n");
}

// A file changed on disk would need a question: nothing is written.
TEST_P(SessionEndTest, AChangedFileOnDiskIsLeftAsItIs)
{
    const std::string external = "KeyXabcd|From elsewhere||||||||||0|0|0|0|0|0|\r\n";
    ASSERT_TRUE(runChild([&] { test::writeFile(file("a3.pvd"), external); }));
    EXPECT_EQ(test::readFile(file("a3.pvd")), external);
    EXPECT_EQ(test::readFile(file("a4.pvd")), "KeyAabcd|old note\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP},
                                           SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
