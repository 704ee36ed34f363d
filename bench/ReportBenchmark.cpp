// Per-row cost of the report on a table of a million rows: the cell reads of
// column 0 alone, and the whole report into a sink that keeps nothing; and
// the values' texts alone, one at a time and eight at a time with AVX2.

#include "BenchTables.h"
#include "ProcessorFeatures.h"
#include "RawDataFile.h"
#include "Report.h"
#include "TableGenerator.h"
#include "ValueTexts.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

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
        WriteReport(Data, ConversionSettings::Default().Threads, [&](std::string_view Text) { Bytes += Text.size(); });
        benchmark::DoNotOptimize(Bytes);
    }
    CountRows(State, Data.DataCount());
}

// Texts of a run of 8,192 values, as the report writes them: random 32-bit
// values, or values 0..999.
void TextsOfValues(benchmark::State& State, ValueTexts::Writer Write, ValueStyle Style) {
    if (Write == ValueTexts::WriteAvx2 && !HasAvx2()) {
        State.SkipWithError("no AVX2 here");
        return;
    }
    constexpr std::int32_t kValues = 8192;
    std::mt19937 Random(3);
    std::vector<std::int32_t> Values(kValues);
    for (std::int32_t& Value : Values) {
        Value = Style == ValueStyle::Below1000 ? static_cast<std::int32_t>(Random() % 1000)
                                               : static_cast<std::int32_t>(Random());
    }
    std::vector<ValueTexts::Slot> Slots(kValues);
    for (auto _ : State) {
        Write(Values.data(), kValues, Slots.data());
        benchmark::DoNotOptimize(Slots.data());
        benchmark::ClobberMemory();
    }
    CountRows(State, kValues);
}

BENCHMARK_CAPTURE(TextsOfValues, one_at_a_time/random, ValueTexts::Write, ValueStyle::Random32);
BENCHMARK_CAPTURE(TextsOfValues, avx2/random, ValueTexts::WriteAvx2, ValueStyle::Random32);
BENCHMARK_CAPTURE(TextsOfValues, one_at_a_time/0..999, ValueTexts::Write, ValueStyle::Below1000);
BENCHMARK_CAPTURE(TextsOfValues, avx2/0..999, ValueTexts::WriteAvx2, ValueStyle::Below1000);
BENCHMARK(CellReads)->ArgName("fields")->Arg(1)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);
// In real time: the report runs on several threads.
BENCHMARK(WholeReport)->ArgName("fields")->Arg(1)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
