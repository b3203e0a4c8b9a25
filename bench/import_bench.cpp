// Importing a 100,000-row CSV file into an empty collection: reading, the
// conversion of every cell, and the one write of a3.pvd, a4.pvd and a1.pvd.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editing/picklists.h"
#include "import/csvread.h"
#include "import/importapply.h"
#include "import/importrows.h"
#include "state/mainstate.h"
#include "tests/fakes.h"

namespace bw {
namespace {

// A header line and 100,000 rows ending in CRLF. Names are quoted because they hold a comma, and
// the notes cell is quoted around an embedded newline, so the reader must handle cells spanning
// lines. Every 50th row names a maker other than Ty, from "Maker 0" to "Maker 6": i = 50 gives
// "Maker 1".
std::string hundredThousandRows()
{
    std::string csv = "Name,Style Number,Birthday,Retired,Price Paid,Value,Manufacturer,Condition,Hang Tag,"
                      "Tush Tag,Notes\r\n";
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i);
        csv += "\"Beanie, number " + n + "\",40" + std::to_string(i % 100) +
               ",12/25/1995,1998-06-30,12.5,\"$20\"," +
               (i % 50 == 0 ? "Maker " + std::to_string(i % 7) : std::string("Ty")) +
               ",mint,Creased,n/a,\"Bought at the fair\nTag a little creased " + n + "\"\r\n";
    }
    return csv;
}

void BM_ImportCsv(benchmark::State& state)
{
    const std::string csv = hundredThousandRows();
    for (auto _ : state) {
        // The folder and a fresh state are made with timing paused. Each timed import then starts
        // from an empty collection, and only the read, the plan and the apply are measured.
        state.PauseTiming();
        std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-bench-XXXXXX").string();
        const std::string dir = ::mkdtemp(tmpl.data());
        test::FakeControls controls;
        test::FakeMessageBoxes boxes;
        MainState st;
        st.appDir = Path::fromNative(dir);
        st.ui = controls.controls();
        st.sys.boxes = &boxes;
        fillBuiltInEntries(st);
        state.ResumeTiming();

        const CsvTable table = readCsv(csv);
        // The first row of the table is the header, and it is the row used to match the columns.
        const ImportPlan plan = planImport(table, matchHeaders(table.rows[0]), pickEntries(st.ui), {});
        const ImportDone done = applyImport(st, plan, {});
        benchmark::DoNotOptimize(done);

        state.PauseTiming();
        // The header row is not counted, so a complete import reports exactly 100,000.
        if (done.count != 100000)
            state.SkipWithError("not every row was imported");
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace bw
