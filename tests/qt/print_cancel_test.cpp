// A long printout through the real progress window: it shows, the window
// stays alive, and its Cancel button ends the job part-way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "editing/picklists.h"
#include "platform/progress_qt.h"
#include "printing/printer_qt.h"
#include "printing/printmenu.h"
#include "tests/harness.h"
#include "tests/qt/pdf_tools.h"
#include "tests/qt/shown_progress.h"

namespace bw {
namespace {

using test::shownProgress;

// Clicks the progress window's Cancel as soon as it shows.
class CancelWhenShown {
public:
    CancelWhenShown()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QProgressDialog* dialog = shownProgress(); dialog && !clicked) {
                label = dialog->labelText();
                if (auto* cancel = dialog->findChild<QPushButton*>()) {
                    clicked = true;
                    cancel->click();
                }
            }
        });
        timer_.start();
    }
    bool clicked = false;
    QString label;

private:
    QTimer timer_;
};

TEST(PrintCancel, TheProgressWindowsCancelEndsAPrintPartWay)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString pdf = tmp.filePath("printed.pdf");
    test::Harness h;
    QtPrinter printer(pdf.toStdString()); // the default printer, as a file
    QtProgressReporter progress(nullptr);
    h.st.sys.printer = &printer;
    h.st.sys.progress = &progress;
    fillBuiltInEntries(h.st);
    // 13 lines a record, 41 a Letter page: about 9,500 pages, far more than
    // half a second's work.
    for (int i = 0; i < 30000; ++i)
        h.st.RecordList.add("k" + std::to_string(i) + "|Bongo|4040|||||1.00||2.00|0|0|0|0|0||");

    CancelWhenShown canceller;
    QElapsedTimer clock;
    clock.start();
    h.run([&] { printallClick(h.st); });
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    ASSERT_TRUE(canceller.clicked) << "no progress window within " << clock.elapsed() << " ms";
    EXPECT_EQ(canceller.label, "Printing All Beanies...");
    EXPECT_EQ(shownProgress(), nullptr);
    // What the system could not take back is closed as it stands, far short
    // of the whole report.
    if (QFile::exists(pdf)) {
        const int pages = test::pdfPages(pdf);
        EXPECT_GT(pages, 0);
        EXPECT_LT(pages, 30000 * 13 / 41 / 2);
    }
}

} // namespace
} // namespace bw
