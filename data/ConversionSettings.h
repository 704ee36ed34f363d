#pragma once

#include "ConversionPath.h"
#include "PendingClose.h"

#include <cstddef>

// How a table is converted; the results are the same whatever is chosen.
struct ConversionSettings {
    // Threads that parse the body in chunks, beside the one that reads and writes.
    unsigned Threads = 1;
    // Bytes read at a time, and the size of a chunk for the threads.
    std::size_t ChunkBytes = 256 * 1024;
    // The fastest path: where the processor has no AVX2, the conversion takes
    // the next fastest it has.
    ConversionPath Path = ConversionPath::Avx2;
    // Where the file that had the scratch file's name before is closed once
    // the instance is gone: a program that ends right after its report asks
    // for a process of its own, so that its end does not wait for the close.
    TClosePlace EarlierClose = TClosePlace::Thread;

    // These settings with the earlier file closed at Place.
    ConversionSettings WithEarlierClose(TClosePlace Place) const {
        ConversionSettings Changed = *this;
        Changed.EarlierClose = Place;
        return Changed;
    }

    // The most threads and chunk bytes a setting may ask for.
    static constexpr unsigned kMostThreads = 64;
    static constexpr std::size_t kMostChunkBytes = 16 << 20;

    // The defaults for the processors this process may run on, overridden for
    // testing and measuring by RAWDATAFILE_THREADS (1 to kMostThreads),
    // RAWDATAFILE_CHUNK_BYTES (1 to kMostChunkBytes) and RAWDATAFILE_PATH
    // (plain, swar, blocks or avx2); an empty one counts as not set. Raises
    // EConvertError, naming the setting and its value, for any other value.
    static ConversionSettings FromEnvironment();

    // FromEnvironment() as read the first time it succeeds: the settings of
    // this process, for the entry points to read once and pass on, and for
    // TRawDataFile's constructor without settings.
    static const ConversionSettings& Default();
};
