// One printout of "All Beanies" in this process, for the driver script to
// run in a child of its own: the time it takes and the peak memory, beside
// the memory the loaded collection holds.
// Run: bindle_print_memory_bench print|pdf RECORDS FOLDER
//   print: the six print items' path, with the default printer a PDF file
//   pdf:   the PDF save item
#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_collection.h"
#include "printing/printer_qt.h"
#include "printing/printmenu.h"

namespace {

using namespace bw;

long currentRssMib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kb)
            return kb / 1024;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "print") != 0 && std::strcmp(argv[1], "pdf") != 0)) {
        std::fprintf(stderr, "usage: %s print|pdf RECORDS FOLDER\n", argv[0]);
        return 2;
    }
    const bool viaPrinter = std::strcmp(argv[1], "print") == 0;
    const long records = std::atol(argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString pdf = QString::fromLocal8Bit(argv[3]) + "/All Beanies.pdf";
    QFile::remove(pdf);

    test::FakeProgressReporter progress;
    QtPrinter printer(viaPrinter ? pdf.toStdString() : std::string());
    printer.setPaper(QPageSize::Letter);
    bench::PrintWindow w(printer, progress);
    MainState& st = w.st;
    bench::addPrintedRecords(st, records);
    w.savefile.choice = QFile::encodeName(pdf).toStdString();
    const long loaded = currentRssMib();

    const auto before = std::chrono::steady_clock::now();
    if (viaPrinter)
        printallClick(st);
    else
        pdfallClick(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    const long peak = bench::peakRssMib();
    std::printf("%-5s %8ld records: %7.1f s, loaded %5ld MiB, peak %5ld MiB (+%ld), file %.0f MB\n", argv[1],
                records, seconds, loaded, peak, peak - loaded, static_cast<double>(QFile(pdf).size()) / 1e6);
    const bool ok = QFile::exists(pdf) && w.boxes.shown.empty();
    QFile::remove(pdf);
    return ok ? 0 : 1;
}
