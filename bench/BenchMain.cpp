// rawdatafile-bench: the micro benchmarks, run in a temporary directory since
// the data class works on fixed names in the current one.

#include "WorkingDirectory.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const WorkingDirectory Scratch;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
