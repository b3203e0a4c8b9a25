#pragma once
// What several benches set up alike: the main window's fakes for a printout,
// the collections they run over, and the peak memory they report.
#include <array>
#include <string>
#include <sys/resource.h>

#include "state/mainstate.h"
#include "store/record.h"
#include "tests/fakes.h"

namespace bw::bench {

// The main window as a printout sees it: each code list with eight entries,
// so that every code in the records names one. The printer and the progress
// are the bench's own.
struct PrintWindow {
    PrintWindow(IPrinter& printer, IProgressReporter& progress)
    {
        for (test::FakeComboBox* list :
             {&ui.mfglist, &ui.genlist, &ui.condlist1, &ui.condlist2, &ui.condlist3})
            list->items.assign(8, "Mint with Tags");
        st.ui = ui.controls();
        st.sys.boxes = &boxes;
        st.sys.savefile = &savefile;
        st.sys.printer = &printer;
        st.sys.progress = &progress;
    }
    // st points into the members.
    PrintWindow(const PrintWindow&) = delete;
    PrintWindow& operator=(const PrintWindow&) = delete;

    test::FakeControls ui;
    test::FakeMessageBoxes boxes;
    test::FakeSaveDialog savefile;
    MainState st;
};

// Records with every field a printout shows filled in, keys in the order
// they were added: three note lines' worth of record each, as the
// collection sweep used.
inline void addPrintedRecords(MainState& st, long records)
{
    for (long i = 0; i < records; ++i)
        st.RecordList.add("Key" + std::to_string(i) + "|Beanie number " + std::to_string(i) +
                          "|4032|12251995|06301998|03011997|07041999|12.50|30.00|20.00|0|3|1|2|0|");
}

inline constexpr int NoteLinesPerRecord = 3;

// The collection the file benches write and read: keys drawn from one seed,
// three note lines a record. add(i, key, notes) makes record i's line the
// way its bench needs and keeps it and the notes (it may move them out).
template <class Add> void generateRecords(int records, Add&& add)
{
    KeyGenerator keys(2024u);
    std::array<std::string, NoteLinesPerRecord> notes;
    for (int i = 0; i < records; ++i) {
        const std::string key = keys.drawKey();
        for (std::size_t n = 0; n < notes.size(); ++n)
            notes[n] = key + "|Bought at the fair in the spring, tag a little creased " + std::to_string(n);
        add(i, key, notes);
    }
}

inline long peakRssMib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace bw::bench
