#pragma once

#include "ConversionPath.h"

#include <cstddef>

// How a table is converted; the results are the same whatever is chosen.
struct ConversionSettings {
    // Threads that parse the body in chunks, beside the one that reads the
    // table and puts the chunks' cells in order and the one that writes them;
    // the report formats its lines on as many.
    unsigned Threads = 1;
    // Bytes read at a time, and the size of a chunk for the threads.
    std::size_t ChunkBytes = 256 * 1024;
    // The fastest path: where the processor has no AVX-512, the conversion
    // takes the next fastest it has.
    ConversionPath Path = ConversionPath::Avx512;
    // The most threads and chunk bytes a setting may ask for.
    static constexpr unsigned kMostThreads = 64;
    static constexpr std::size_t kMostChunkBytes = 16 << 20;

    // The defaults for the processors this process may run on, overridden for
    // testing and measuring by RAWDATAFILE_THREADS (1 to kMostThreads),
    // RAWDATAFILE_CHUNK_BYTES (1 to kMostChunkBytes) and RAWDATAFILE_PATH
    // (plain, swar, blocks, avx2 or avx512); an empty one counts as not set. Raises
    // EConvertError, naming the setting and its value, for any other value.
    static ConversionSettings FromEnvironment();

    // FromEnvironment() as read the first time it succeeds: the settings of
    // this process, for the entry points to read once and pass on, and for
    // TRawDataFile's constructor without settings.
    static const ConversionSettings& Default();
};
