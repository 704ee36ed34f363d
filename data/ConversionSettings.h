#pragma once

#include "ConversionPath.h"

#include <cstddef>

// How a table is converted; the results are the same whatever is chosen.
struct ConversionSettings {
    // Threads that parse the body in chunks, beside the one that reads and writes.
    unsigned Threads = 1;
    // The processors this process may run on.
    unsigned Processors = 1;
    // Bytes read at a time, and the size of a chunk for the threads.
    std::size_t ChunkBytes = 128 * 1024;
    ConversionPath Path = FastestPath();

    // The defaults for the processors this process may run on, overridden for
    // testing and measuring by RAWDATAFILE_THREADS, RAWDATAFILE_CHUNK_BYTES and
    // RAWDATAFILE_PATH (plain, swar, blocks or avx2).
    static ConversionSettings FromEnvironment();
};
