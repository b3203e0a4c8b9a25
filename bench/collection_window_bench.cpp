// The Collection window over a large collection: how long it takes to open,
// to follow a keystroke in the filter, to sort and to scroll a page, and how
// much memory it adds beyond the lists themselves. One run, not repeated:
//   QT_QPA_PLATFORM=offscreen build/bench/bindle_collection_bench 100000
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "collection/collectionwindow_qt.h"
#include "tests/fakes.h"

namespace {

using namespace bw;
using namespace bw::test;

// Reads the first two fields of /proc/self/statm (total pages, then resident pages) and converts
// resident pages to kilobytes; with 4096-byte pages the factor is 4. If the file cannot be read,
// both fields stay 0 and the result is 0.
long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The machine may be busy with other work: the processor time this process
// used is printed beside the time on the clock.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Pairs the clock on the wall with the process's processor time since the last restart, so every
// figure printed below shows both.
struct Timer {
    QElapsedTimer wall;
    double cpu0 = 0;
    void restart()
    {
        wall.restart();
        cpu0 = cpuMs();
    }
    void start() { restart(); }
    double wallMs() const { return static_cast<double>(wall.nsecsElapsed()) / 1e6; }
    double cpu() const { return cpuMs() - cpu0; }
    std::string both() const
    {
        char buf[64];
        // The formatted text stays well under 64 bytes for any plausible time, and snprintf
        // truncates rather than overruns if it does not.
        std::snprintf(buf, sizeof buf, "%.1f ms (cpu %.1f ms)", wallMs(), cpu());
        return buf;
    }
};

// A filled MainState wired to fake controls and message boxes, built the same way on every run.
struct Collection : FakeControls {
    FakeMessageBoxes boxes;
    MainState st;

    Collection(int records, const Path& home)
    {
        for (FakeComboBox* list : {&mfglist, &genlist, &condlist1, &condlist2, &condlist3})
            for (const char* entry : {"Ty", "Mint", "Near Mint", "Creased", "N/A", "Hand made"})
                list->items.push_back(entry);
        st.ui = controls();
        st.sys.boxes = &boxes;
        st.appDir = home;
        const char* names[] = {"Teddy", "Bongo", "Chocolate", "Caf\xE9 Bear", "Legs", "Spot", "Patti", "Zip"};
        const char* notes[] = {"Bought at the spring fair", "Tag creased at the fold", "Gift from Anne",
                               "Kept in a protector since day one", "Swapped for two others"};
        // The fixed seeds (11 for the draws, 2024 for the keys) make every run build the same
        // collection, so the figures from separate runs can be compared.
        std::mt19937 rng(11);
        KeyGenerator keys(2024u);
        for (int i = 0; i < records; ++i) {
            const std::string key = keys.drawKey();
            const int day = 1 + static_cast<int>(rng() % 28), month = 1 + static_cast<int>(rng() % 12);
            char date[9];
            // Month, day and four-digit year with no separators: month 3, day 7 and year 1995 give
            // "03071995". Eight characters plus the terminator fill date[9]. Years run from 1993
            // to 2000.
            std::snprintf(date, sizeof date, "%02d%02d%04d", month, day, 1993 + static_cast<int>(rng() % 8));
            // Cents are drawn from 10 to 99, so they always have two digits without padding, e.g.
            // "57.43".
            const std::string paid = std::to_string(rng() % 200) + "." + std::to_string(10 + rng() % 90);
            const bool sold = rng() % 4 == 0;
            // The fifth field is left empty unless rng() % 3 is 0, so about two records in three
            // have it empty. About one record in four gets 25.00 in place of 0.00.
            st.RecordList.add(key + "|" + names[rng() % 8] + " " + std::to_string(i) + "|40" +
                              std::to_string(rng() % 100) + "|" + date + "|" + (rng() % 3 ? "" : date) + "|" +
                              date + "||" + paid + "|" + (sold ? "25.00" : "0.00") + "|" + "30.00|" +
                              std::to_string(rng() % 6) + "|" + std::to_string(rng() % 6) + "|1|2|0|0");
            // Two note lines a record.
            st.NoteList.add(key + "|" + notes[rng() % 5]);
            // The second note line ends with a year cycling through 1993 to 2000 by record index.
            st.NoteList.add(key + "|" + notes[rng() % 5] + " in " + std::to_string(1993 + i % 8));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // atoi gives 0 for a non-number and max raises that to 1, so there is always at least one
    // record.
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir home;
    Collection c(records, Path::fromNative(home.path().toStdString()));

    Timer t;
    t.start();
    std::string rowsAlone;
    {
        CollectionModel rowsOnly(c.st);
        rowsAlone = t.both();
    }
    // The baseline is taken after the lists are filled, so "memory added" covers only what the
    // open window holds.
    const long before = residentKilobytes();
    t.restart();
    CollectionWindow window(nullptr, c.st);
    window.resize(1000, 700);
    window.show();
    // Handling the pending events lets the show and the first paint happen inside the timed span.
    app.processEvents();
    const std::string openTime = t.both();
    const long added = residentKilobytes() - before;

    // A word typed letter by letter, then a second word: each keystroke is
    // the filter's work and the repaint.
    double worstKey = 0, worstKeyCpu = 0, firstKey = 0;
    // Ten characters, space included: the loop sets the prefixes "t", "te", and so on up to the
    // whole text, timing ten filter updates.
    const QString typed = "teddy fair";
    for (int n = 1; n <= typed.size(); ++n) {
        t.restart();
        window.filterBox()->setText(typed.left(n));
        app.processEvents();
        if (n == 1)
            firstKey = t.wallMs();
        worstKey = std::max(worstKey, t.wallMs());
        worstKeyCpu = std::max(worstKeyCpu, t.cpu());
    }
    // The matched count is read before the filter is cleared, while it still reflects the full
    // text.
    const std::string matched = window.model().rows().countText();
    t.restart();
    window.filterBox()->clear();
    app.processEvents();
    const std::string clearTime = t.both();

    // Each sort restarts the timer and includes the repaint that processEvents triggers.
    auto sortTime = [&](CollectionColumn column) {
        t.restart();
        window.model().sortBy(column, false);
        app.processEvents();
        return t.both();
    };
    // The three sorts run one after another on the same model, so each one starts from the order
    // the previous column left.
    const std::string byName = sortTime(ColName), byPrice = sortTime(ColPurchasePrice),
                      byBirthday = sortTime(ColBirthday);

    QScrollBar* bar = window.table()->verticalScrollBar();
    t.restart();
    // repaint() paints synchronously, so each step's drawing falls inside the timed span. pageMs
    // is the mean of the 50 steps. Once the bar reaches its maximum, setValue clamps and the
    // remaining steps repaint the same page.
    constexpr int Pages = 50;
    for (int i = 1; i <= Pages; ++i) {
        bar->setValue(bar->value() + bar->pageStep());
        window.table()->viewport()->repaint();
    }
    const double pageMs = t.wallMs() / Pages;

    std::printf("records: %d (with %d note lines)\n", records, c.st.NoteList.count());
    std::printf("rows alone: %s\n", rowsAlone.c_str());
    std::printf("open: %s, memory added: %.1f MB\n", openTime.c_str(), added / 1024.0);
    std::printf("filter keystroke: first %.1f ms, worst %.1f ms (cpu %.1f ms) (\"%s\": %s); clearing %s\n",
                firstKey, worstKey, worstKeyCpu, typed.toStdString().c_str(), matched.c_str(),
                clearTime.c_str());
    std::printf("sort: name %s, purchase price %s, birthday %s\n", byName.c_str(), byPrice.c_str(),
                byBirthday.c_str());
    std::printf("scroll: %.2f ms a page\n", pageMs);
    return 0;
}
