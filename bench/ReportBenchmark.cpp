// Per-row cost of the report on a table of a million rows: the cell reads of
// column 0 alone, and the whole report into a sink that keeps nothing.

#include "BenchTables.h"
#include "RawDataFile.h"
#include "Report.h"
#include "TableGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

constexpr std::int64_t kRows = 1000 * 1000;

std::string PrepareTable(const benchmark::State& State) {
    const int Fields = static_cast<int>(State.range(0));
    const std::string FileName = "rows-" + std::to_string(Fields) + ".txt";
    EnsureTableFile(FileName, [&] { return TableOfRows({Fields, ValueStyle::Below1000}, kRows); });
    return FileName;
}

void CountRows(benchmark::State& State, std::int64_t Rows) {
    State.SetItemsProcessed(State.iterations() * Rows);
    State.counters["per_row"] =
        benchmark::Counter(static_cast<double>(Rows), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void CellReads(benchmark::State& State) {
    TRawDataFile Data(PrepareTable(State));
    for (auto _ : State) {
        std::int64_t Sum = 0;
        for (std::int32_t Row = 0; Row < Data.DataCount(); ++Row) Sum += Data.GetData(Row, 0);
        benchmark::DoNotOptimize(Sum);
    }
    CountRows(State, Data.DataCount());
}

void WholeReport(benchmark::State& State) {
    TRawDataFile Data(PrepareTable(State));
    for (auto _ : State) {
        std::size_t Bytes = 0;
        WriteReport(Data, [&](std::string_view Text) { Bytes += Text.size(); });
        benchmark::DoNotOptimize(Bytes);
    }
    CountRows(State, Data.DataCount());
}

BENCHMARK(CellReads)->ArgName("fields")->Arg(1)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);
// In real time: the report runs on several threads.
BENCHMARK(WholeReport)->ArgName("fields")->Arg(1)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
