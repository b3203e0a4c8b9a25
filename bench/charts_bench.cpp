// The chart series over 100,000 records with ten dated values each.
#include <benchmark/benchmark.h>

#include "bench/chart_data.h"

namespace bw {
namespace {

// Builds the large chart source on the first call only and hands every benchmark that same object,
// so generating the records stays outside the timed loops.
const ChartSource& source()
{
    static const ChartSource src = bench::largeChartSource();
    return src;
}

void BM_ValueOverTime(benchmark::State& state)
{
    const ChartSource& src = source();
    std::size_t points = 0;
    for (auto _ : state)
        points = valueOverTime(src).points.size();
    // Each iteration overwrites points, so the counter reports the series length from the last of
    // the five iterations.
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ValueOverTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EverySeries(benchmark::State& state)
{
    const ChartSource& src = source();
    for (auto _ : state) {
        benchmark::DoNotOptimize(valueOverTime(src));
        benchmark::DoNotOptimize(moneyPerYear(src));
        benchmark::DoNotOptimize(groupBy(src, FManufacturer));
        benchmark::DoNotOptimize(groupBy(src, FGeneration));
        benchmark::DoNotOptimize(groupBy(src, FGeneralCondition));
        // front() needs the source to hold at least one record.
        benchmark::DoNotOptimize(recordStory(src.records.front(), src.history, src.order));
        benchmark::DoNotOptimize(gainOf(src.records));
    }
}
BENCHMARK(BM_EverySeries)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace bw
