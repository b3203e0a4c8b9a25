/*
 * Drives QtProgressReporter directly. A job that has just begun shows no window, so steps are
 * reported until the dialog appears. The dialog's label, modality and Cancel button are then
 * checked. After Cancel the next step returns false, and releasing the progress object removes the
 * window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest/QTest>

#include "platform/progress_qt.h"
#include "tests/qt/shown_progress.h"

namespace bw {
namespace {

using test::shownProgress;

TEST(ProgressWindow, ShowsOnALongJobAndItsCancelButtonStopsIt)
{
    QtProgressReporter reporter(nullptr);
    auto progress = reporter.begin("Saving All Beanies.pdf...", 1000);
    EXPECT_EQ(shownProgress(), nullptr); // a short job shows nothing
    // The job goes on, step by step, until the window shows.
    long done = 0;
    bool going = true;
    (void)QTest::qWaitFor([&] { return !(going = progress->step(++done)) || shownProgress(); }, 5000);
    ASSERT_TRUE(going);
    QProgressDialog* dialog = shownProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "Saving All Beanies.pdf...");
    EXPECT_TRUE(dialog->isModal());
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_FALSE(progress->step(++done));
    progress.reset();
    EXPECT_EQ(shownProgress(), nullptr);
}

} // namespace
} // namespace bw
