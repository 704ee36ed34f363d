#include "ConversionSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

}  // namespace

ConversionSettings ConversionSettings::FromEnvironment() {
    ConversionSettings Settings;
    const unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
    Settings.Threads = static_cast<unsigned>(
        std::min<std::size_t>(PositiveSetting("RAWDATAFILE_THREADS", std::min(Cores, kMostThreads)), 64));
    Settings.ChunkBytes = PositiveSetting("RAWDATAFILE_CHUNK_BYTES", Settings.ChunkBytes);
    if (const char* Path = std::getenv("RAWDATAFILE_PATH")) {
        if (std::strcmp(Path, "plain") == 0) Settings.Path = ConversionPath::Plain;
        if (std::strcmp(Path, "swar") == 0) Settings.Path = ConversionPath::Swar;
        if (std::strcmp(Path, "blocks") == 0) Settings.Path = ConversionPath::Blocks;
        if (std::strcmp(Path, "avx2") == 0) Settings.Path = ConversionPath::Avx2;
    }
    return Settings;
}
