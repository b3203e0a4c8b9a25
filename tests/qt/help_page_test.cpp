// The help page shows even where the desktop has no program for it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/desktop_qt.h"
#include "tests/harness.h"

namespace bw::test {
namespace {

// Looks for a visible top-level widget named helpviewer; a hidden or closed one counts as none,
// which is how the tests see that the window went away.
QWidget* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("helpviewer") && w->isVisible())
            return w;
    return nullptr;
}

// Keeps a temporary folder with two linked pages and records each URL handed to the desktop
// opener.
struct HelpPage {
    TempDir dir;
    // Built from dir, which is declared first, so dir.path is already set when this initializer
    // runs.
    std::string page = dir.path + "/wickhelp.htm";
    std::vector<QUrl> asked;

    HelpPage()
    {
        // The page holds an in-page link to #keys and a relative link to other.htm, both followed
        // later inside the window.
        writeFile(page, "<html><body><p><a href=\"#keys\">Keys</a></p>"
                        "<p>Intro</p><h2 id=\"keys\"><a name=\"keys\"></a>The keys</h2>"
                        "<p><a href=\"other.htm\">Other page</a></p></body></html>");
        writeFile(dir.path + "/other.htm", "<html><body><p>The other page.</p></body></html>");
    }
    // Builds an opener that records each URL and, when works is false, calls the failure callback,
    // which the tests expect to bring up the program's own help window.
    QtDesktop::Opener opener(bool works)
    {
        // Captures this, so the HelpPage must outlive any QtDesktop given this opener.
        return [this, works](const QUrl& url, const std::function<void()>& failed) {
            asked.push_back(url);
            if (!works)
                failed();
        };
    }
};

TEST(HelpPage, DesktopThatOpensThePageLeavesItToTheDesktop)
{
    HelpPage h;
    QtDesktop desktop(nullptr, h.opener(true));
    desktop.openDocument(Path::fromNative(h.page));
    ASSERT_EQ(h.asked.size(), 1u);
    EXPECT_EQ(h.asked[0], QUrl::fromLocalFile(QString::fromStdString(h.page)));
    EXPECT_EQ(helpWindow(), nullptr);
}

TEST(HelpPage, DesktopThatFailsShowsThePageInAWindowOfOurOwn)
{
    HelpPage h;
    QtDesktop desktop(nullptr, h.opener(false));
    desktop.openDocument(Path::fromNative(h.page));
    QWidget* w = helpWindow();
    ASSERT_NE(w, nullptr);
    auto* page = w->findChild<QTextBrowser*>(QStringLiteral("helppage"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isReadOnly());
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("The keys")));

    // A link inside the page and one to another page beside it.
    page->setSource(QUrl(QStringLiteral("#keys")));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("The keys")));
    page->setSource(QUrl(QStringLiteral("other.htm")));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("The other page.")));
    EXPECT_TRUE(page->openLinks());

    // Asked again, one window, showing the page again.
    desktop.openDocument(Path::fromNative(h.page));
    QApplication::processEvents();
    int shown = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        shown += t->objectName() == QStringLiteral("helpviewer") && t->isVisible();
    EXPECT_EQ(shown, 1);
    // Closed so the next test starts with no help window.
    helpWindow()->close();
    QApplication::processEvents();
}

TEST(HelpPage, OurWindowClosesByButtonEscapeOrCtrlWAndFitsTheScreen)
{
    HelpPage h;
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Close button",
         [](QWidget* w) {
             auto* buttons = w->findChild<QDialogButtonBox*>(QStringLiteral("helpbuttons"));
             ASSERT_NE(buttons, nullptr);
             QPushButton* close = buttons->button(QDialogButtonBox::Close);
             ASSERT_NE(close, nullptr);
             EXPECT_TRUE(close->isVisible());
             close->click();
         }},
        {"Escape",
         [](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); }},
        {"Ctrl+W",
         [](QWidget* w) {
             QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_W, Qt::ControlModifier);
         }},
    };
    for (const auto& [way, closeIt] : ways) {
        // The page window is opened directly here, with no desktop opener involved.
        QWidget* w = showPageWindow(nullptr, QString::fromStdString(h.page));
        QApplication::setActiveWindow(w);
        w->activateWindow();
        QApplication::processEvents();
        // availableGeometry leaves out panels and taskbars and frameGeometry includes the title
        // bar, so this checks the whole window fits on the free part of the screen.
        const QRect free = w->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(w->frameGeometry())) << way;
        closeIt(w);
        QApplication::processEvents();
        EXPECT_EQ(helpWindow(), nullptr) << way;
        // A window that one way failed to close is closed here so it cannot answer for the next
        // way.
        if (QWidget* left = helpWindow())
            left->close();
    }
}

TEST(HelpPage, MissingPageShowsNothing)
{
    HelpPage h;
    QtDesktop desktop(nullptr, h.opener(false));
    desktop.openDocument(Path::fromNative(h.dir.path + "/nothere.htm"));
    // The opener is still asked once; the page is then missing, so no window of our own appears.
    EXPECT_EQ(h.asked.size(), 1u);
    EXPECT_EQ(helpWindow(), nullptr);
}

// The desktop's own opener, xdg-open, answering as it does when no program
// takes HTML files (3) or when one did (0).
TEST(HelpPage, XdgOpenThatFindsNoProgramBringsOurWindow)
{
    for (const int exitCode : {3, 0}) {
        HelpPage h;
        // A shell script named xdg-open writes its process id and its argument beside itself, then
        // exits with the chosen code.
        writeFile(h.dir.path + "/xdg-open", "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\n"
                                            "echo \"$1\" > \"$(dirname \"$0\")/asked\"\nexit " +
                                                std::to_string(exitCode) + "\n");
        ASSERT_EQ(::chmod((h.dir.path + "/xdg-open").c_str(), 0755), 0);
        const QByteArray path = qgetenv("PATH");
        // Put first on PATH so this script is found before the system's xdg-open.
        qputenv("PATH", QByteArray::fromStdString(h.dir.path) + ":" + path);
        QtDesktop desktop;
        desktop.openDocument(Path::fromNative(h.page));
        // Restored at once, so later code and tests see the original PATH.
        qputenv("PATH", path);
        // Until the window is there or the opener has ended and been reaped
        // (its end is handled as it is reaped); generous for a loaded machine.
        const auto openerGone = [&] {
            if (!std::filesystem::exists(h.dir.path + "/asked"))
                return false;
            // The script writes pid before asked, so once asked exists the pid file is complete.
            const pid_t pid = std::stoi(readFile(h.dir.path + "/pid"));
            return ::kill(pid, 0) != 0 && errno == ESRCH;
        };
        (void)QTest::qWaitFor([&] { return helpWindow() || openerGone(); }, 10000);
        QApplication::processEvents();
        // echo ends the argument with a newline.
        EXPECT_EQ(readFile(h.dir.path + "/asked"), h.page + "\n");
        EXPECT_EQ(helpWindow() != nullptr, exitCode != 0) << exitCode;
        if (QWidget* w = helpWindow())
            w->close();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace bw::test
