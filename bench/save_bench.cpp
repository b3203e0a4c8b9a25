// Writing a 100,000-record collection (300,000 note lines) as a save does,
// with and without keeping backups of the files it replaces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_collection.h"
#include "state/collectionfiles.h"
#include "state/mainstate.h"
#include "tests/fakes.h"

namespace bw {
namespace {

// A 100,000-record collection (three note lines each, and historyValues
// dated market values each in the history list) in a folder of its own, removed
// at the end.
struct SaveFixture {
    explicit SaveFixture(int historyValues = 0)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        st.appDir = Path::fromNative(dir);
        st.sys.boxes = &boxes;
        bench::generateRecords(100000, [&](int i, const std::string& key, auto& notes) {
            st.RecordList.add(key + "|Beanie number " + std::to_string(i) +
                              "|4032|12251995|06301998|03011997||12.50||20.00|0|3|1|2|0|C:\\pics\\b" +
                              std::to_string(i) + ".jpg");
            for (std::string& note : notes)
                st.NoteList.add(std::move(note));
            for (int v = 0; v < historyValues; ++v)
                st.valueHistory.list().add(key + "|20" + std::to_string(10 + v) + "-06-01|" +
                                           std::to_string(11 + v) + ".00");
        });
    }
    ~SaveFixture() { std::filesystem::remove_all(dir); }
    std::string dir;
    test::FakeMessageBoxes boxes;
    MainState st;
};

void BM_SaveCollection(benchmark::State& state)
{
    SaveFixture f;
    MainState& st = f.st;
    st.keepBackups = state.range(0) != 0;
    saveCollection(st); // the files exist, so every timed save replaces them
    for (auto _ : state)
        saveCollection(st);
    state.SetLabel(st.keepBackups ? "with backups" : "without backups");
}
BENCHMARK(BM_SaveCollection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
} // namespace bw

namespace bw {
namespace {

// The collection with ten dated market values per record in a5.pvd, saved
// once (every record's tenth value, dated today), on a clock the bench moves.
struct HistoryFixture : SaveFixture {
    HistoryFixture() : SaveFixture(9)
    {
        st.clock = [this] { return day; };
        saveCollection(st);
        first = st.RecordList.at(0);
        at = first.find("|20.00|");
    }
    // Record 0's market value becomes n.00.
    void setFirstValue(int n)
    {
        st.RecordList.set(0, first.substr(0, at) + "|" + std::to_string(n) + ".00|" + first.substr(at + 7));
    }
    std::chrono::system_clock::time_point day = std::chrono::system_clock::now();
    std::string first;
    std::size_t at = 0;
};

// The same collection with ten dated market values per record in a5.pvd.
// Arg 0: a save as before the history, a3.pvd and a4.pvd only; 1: a save
// that changes no value (a5.pvd is left as it is); 2: a save after one value
// changed on a new day, so a5.pvd gets a line (through the journal); 3: one
// value changed again on the same day, the line read in place of the last.
void BM_SaveWithHistory(benchmark::State& state)
{
    HistoryFixture f;
    MainState& st = f.st;
    const int mode = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        if (mode == 0) {
            saveDataFiles(st, {{&st.RecordList, "a3.pvd"}, {&st.NoteList, "a4.pvd"}});
            continue;
        }
        if (mode >= 2) {
            state.PauseTiming();
            if (mode == 2)
                f.day += std::chrono::hours(24);
            f.setFirstValue(30 + round++);
            state.ResumeTiming();
        }
        saveCollection(st);
    }
    state.SetLabel(mode == 0   ? "a3 and a4 only"
                   : mode == 1 ? "no value changed"
                   : mode == 2 ? "one value changed"
                               : "one value changed the same day");
}
BENCHMARK(BM_SaveWithHistory)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace bw

namespace bw {
namespace {

// The share a5.pvd adds to a save, measured in pairs on one collection (as
// BM_SaveWithHistory) so that a busy machine slows both alike: a save of
// a3.pvd and a4.pvd alone, then a save after one value changed on a new day.
void BM_HistoryShareOfASave(benchmark::State& state)
{
    HistoryFixture f;
    MainState& st = f.st;
    int round = 0;
    double plain = 0, withHistory = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Turn about which goes first: a save pays for the writing back of the one before.
        for (int which = 0; which < 2; ++which) {
            if ((which + round) % 2 == 0) {
                const auto t0 = Clock::now();
                saveDataFiles(st, {{&st.RecordList, "a3.pvd"}, {&st.NoteList, "a4.pvd"}});
                plain += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            } else {
                f.day += std::chrono::hours(24);
                f.setFirstValue(30 + round);
                const auto t0 = Clock::now();
                saveCollection(st);
                withHistory += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            }
        }
        ++round;
    }
    state.counters["a3a4_ms"] = plain / static_cast<double>(state.iterations());
    state.counters["with_a5_ms"] = withHistory / static_cast<double>(state.iterations());
    state.counters["a5_share_pct"] = 100.0 * (withHistory - plain) / plain;
}
BENCHMARK(BM_HistoryShareOfASave)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace bw
