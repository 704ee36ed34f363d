// Conversion throughput: each generated table, converted into TEMP.DAT.

#include "BenchTables.h"
#include "RawDataFile.h"
#include "TableGenerator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::int64_t kTableBytes = 100 * 1000 * 1000;

void Convert(benchmark::State& State, const NamedTable& Table) {
    const std::string FileName = std::string(Table.Name) + ".txt";
    // Stands outside the timed loop, so making the table is not measured; when the library calls
    // this function again, the file is already there.
    const std::int64_t Size = EnsureTableFile(FileName, [&] { return TableOfBytes(Table.Layout, kTableBytes); });
    for (auto _ : State) {
        // Built anew in each pass, and its destruction at the end of the pass is timed too.
        const TRawDataFile Data(FileName);
        benchmark::DoNotOptimize(Data.DataCount());
    }
    State.SetBytesProcessed(State.iterations() * Size);
}

// Its initialiser registers the benchmarks at start-up, before main runs them.
const bool kRegistered = [] {
    for (const NamedTable& Table : NamedTables()) {
        benchmark::RegisterBenchmark(("Convert/" + std::string(Table.Name) + "/100MB").c_str(), Convert, Table)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
