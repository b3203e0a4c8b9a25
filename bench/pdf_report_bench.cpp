// Saving "All Beanies" of a 100,000-record collection as a PDF: the time it
// takes, the longest the window goes without handling its events, the peak
// memory, and that cancelling half-way leaves no file.
// Run: bindle_pdf_bench [folder for the file]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bench/bench_collection.h"
#include "printing/printer_qt.h"
#include "printing/printmenu.h"

namespace {

using namespace bw;

constexpr int RecordCount = 100000;

// Steps as the window's progress dialog sees them; notes the longest gap.
class TimingProgress : public IProgressReporter {
public:
    // Stores the total and the time from the click until the first report, then starts the gap
    // clock. The returned Step refers back to this object, so the reporter must outlive it.
    std::unique_ptr<IProgress> begin(const std::string&, long total) override
    {
        pages = total;
        beforeFirstStepMs = sinceClick.elapsed();
        clock.start();
        return std::make_unique<Step>(*this);
    }
    // A negative value means the save is never cancelled.
    long cancelAt = -1;
    long pages = 0;
    qint64 longestGapMs = 0;
    qint64 beforeFirstStepMs = 0;
    QElapsedTimer clock, sinceClick;

private:
    struct Step : IProgress {
        explicit Step(TimingProgress& p) : p(p) {}
        bool step(long done) override
        {
            // restart() returns the milliseconds since the previous restart, so each step measures
            // the gap since the last step, or since begin for the first one.
            p.longestGapMs = std::max(p.longestGapMs, p.clock.restart());
            // Returns false once done reaches cancelAt. With 2000, steps reporting 0 to 1999
            // continue and the step reporting 2000 stops the save.
            return p.cancelAt < 0 || done < p.cancelAt;
        }
        TimingProgress& p;
    };
};

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication exists, so the offscreen platform is the one chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // With a folder argument, the temporary directory is made inside that folder under a pdfbench-
    // name.
    QTemporaryDir tmp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/pdfbench-XXXXXX" : QString());
    const QString pdf = tmp.filePath("All Beanies.pdf");

    TimingProgress progress;
    QtPrinter printer;
    printer.setPaper(QPageSize::Letter);
    bench::PrintWindow w(printer, progress);
    MainState& st = w.st;
    bench::addPrintedRecords(st, RecordCount);
    w.savefile.choice = QFile::encodeName(pdf).toStdString();

    // Cancelled half-way: no file.
    progress.cancelAt = 2000;
    // The cancelled run comes first, and its gap figures are reset below, so the printed timings
    // come only from the full save.
    pdfallClick(st);
    // The count includes hidden files, so a temporary file left behind by the cancelled save would
    // show.
    std::printf("cancelled after %ld of %ld pages: file %s, folder holds %lld entries\n", progress.cancelAt,
                progress.pages, QFile::exists(pdf) ? "LEFT BEHIND" : "not written",
                static_cast<long long>(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size()));

    progress.cancelAt = -1;
    progress.longestGapMs = 0;
    // The click timer starts just before the full save, so beforeFirstStepMs covers gathering and
    // layout up to the first progress report.
    progress.sinceClick.start();
    const auto before = std::chrono::steady_clock::now();
    pdfallClick(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    std::printf("100,000 records, %ld pages: %.1f s, file %.1f MB\n", progress.pages, seconds,
                static_cast<double>(QFile(pdf).size()) / 1e6);
    std::printf("gathering and laying out before the progress window: %lld ms\n",
                static_cast<long long>(progress.beforeFirstStepMs));
    std::printf("longest time between two chances to handle events after that: %lld ms\n",
                static_cast<long long>(progress.longestGapMs));
    std::printf("peak memory: %ld MB\n", bench::peakRssMib());
    // The exit status is 0 only when the file exists and no message box was shown during either
    // run.
    return QFile::exists(pdf) && w.boxes.shown.empty() ? 0 : 1;
}
