#include "ConversionSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sched.h>
#include <thread>

namespace {

// Past this many threads the scan is bound by memory and by the writer.
constexpr unsigned kMostThreads = 8;

std::size_t PositiveSetting(const char* Name, std::size_t Default) {
    const char* Text = std::getenv(Name);
    if (Text == nullptr || *Text == '\0') return Default;
    char* End = nullptr;
    const unsigned long long Value = std::strtoull(Text, &End, 10);
    return *End == '\0' && Value > 0 ? static_cast<std::size_t>(Value) : Default;
}

// The processors this process may run on: a CPU set or a container can
// leave it fewer than the machine has.
unsigned UsableCores() {
    cpu_set_t Set;
    if (sched_getaffinity(0, sizeof Set, &Set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&Set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

ConversionSettings ConversionSettings::FromEnvironment() {
    ConversionSettings Settings;
    const unsigned Cores = UsableCores();
    Settings.Processors = Cores;
    Settings.Threads = static_cast<unsigned>(
        std::min<std::size_t>(PositiveSetting("RAWDATAFILE_THREADS", std::min(Cores, kMostThreads)), 64));
    Settings.ChunkBytes = PositiveSetting("RAWDATAFILE_CHUNK_BYTES", Settings.ChunkBytes);
    if (const char* Path = std::getenv("RAWDATAFILE_PATH")) {
        for (std::size_t I = 0; I < std::size(kConversionPathNames); ++I) {
            if (std::strcmp(Path, kConversionPathNames[I]) == 0) Settings.Path = static_cast<ConversionPath>(I);
        }
    }
    return Settings;
}
