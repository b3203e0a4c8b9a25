// The CSV export of a large collection (default 100,000 records with three
// note lines each): the file composed in memory, and the whole export to a
// file, with the notes in record order and with every record's notes moved
// elsewhere in the list (as editing notes leaves them); beside it Python's
// csv.writer writing the same rows (bench/csv_writer_bench.py), same run.
// Run: bindle_csv_bench [records] [runs]
// Built at two commits, the same binary source gives before and after.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <time.h>
#include <vector>

#include "bench/bench_collection.h"
#include "editing/picklists.h"
#include "printing/csvexport.h"

namespace {

using namespace bw;
using Clock = std::chrono::steady_clock;

double cpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Medians of the wall time and of the processor time: on a machine shared
// with other work the second is the steadier one.
struct Figures {
    double wall, cpu;
};

template <class F> Figures medianMs(int runs, F&& job)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const double cpuStart = cpuMs();
        job();
        cpu.push_back(cpuMs() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

struct Collection {
    test::FakeControls controls;
    test::FakeSaveDialog savefile;
    test::FakeMessageBoxes boxes;
    MainState st;

    Collection(int records, bool notesInOrder, const std::string& dir)
    {
        st.ui = controls.controls();
        st.sys.savefile = &savefile;
        st.sys.boxes = &boxes;
        st.appDir = Path::fromNative(dir);
        fillBuiltInEntries(st);
        std::vector<std::string> notes;
        bench::generateRecords(records, [&](int i, const std::string& key, auto& lines) {
            st.RecordList.add(key + "|" + (i % 10 == 0 ? "Caf\xe9, the \"big\" bear " : "Beanie number ") +
                              std::to_string(i) +
                              "|4032|12251995|06301998|03011997||12.50||20.00|0|3|1|2|0|pictures/" + key +
                              ".jpg|");
            for (auto& line : lines)
                notes.push_back(std::move(line));
        });
        // Mixed: the records' groups of lines in the reverse order.
        constexpr std::size_t group = bench::NoteLinesPerRecord;
        if (!notesInOrder)
            for (std::size_t g = notes.size() / group; g-- > 0;)
                for (std::size_t k = 0; k < group; ++k)
                    st.NoteList.add(notes[g * group + k]);
        else
            for (auto& line : notes)
                st.NoteList.add(std::move(line));
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-csvbench-XXXXXX").string();
    const std::string dir = ::mkdtemp(tmpl.data());
    std::printf("CSV export, %d records x 3 note lines, median of %d runs\n", records, runs);
    Figures composeInOrder{}, exportInOrder{};
    for (const bool inOrder : {true, false}) {
        Collection c(records, inOrder, dir);
        std::size_t bytes = 0;
        const Figures compose = medianMs(runs, [&] { bytes = collectionCsv(c.st).size(); });
        c.savefile.choice = dir + "/Beanies.csv";
        const Figures exported = medianMs(runs, [&] { exportcsvClick(c.st); });
        if (inOrder) {
            composeInOrder = compose;
            exportInOrder = exported;
        }
        std::printf(
            "  notes %-16s compose %7.1f ms (cpu %7.1f)   export to file %7.1f ms (cpu %7.1f)   (%.1f MB)\n",
            inOrder ? "in record order" : "mixed", compose.wall, compose.cpu, exported.wall, exported.cpu,
            static_cast<double>(bytes) / 1e6);
    }
    const std::string script = std::string(BW_SOURCE_DIR) + "/bench/csv_writer_bench.py";
    const std::string command =
        "python3 '" + script + "' '" + dir + "/Beanies.csv' '" + dir + "/python.csv' " + std::to_string(runs);
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        double pythonMs = 0, pythonCpu = 0;
        char same[32] = "";
        if (std::fscanf(pipe, "%lf %lf %31s", &pythonMs, &pythonCpu, same) == 3 && pythonMs > 0) {
            std::printf("  python csv.writer, same rows   %7.1f ms (cpu %7.1f)   (%s bytes)\n", pythonMs,
                        pythonCpu, same);
            std::printf("  python / compose: %.1fx (cpu %.1fx)   python / export: %.1fx (cpu %.1fx)\n",
                        pythonMs / composeInOrder.wall, pythonCpu / composeInOrder.cpu,
                        pythonMs / exportInOrder.wall, pythonCpu / exportInOrder.cpu);
        } else
            std::printf("  python csv.writer: no figure (python3 missing?)\n");
        ::pclose(pipe);
    }
    std::filesystem::remove_all(dir);
}
