#pragma once

#include <cstddef>

// How a table is converted; the results are the same whatever is chosen.
struct ConversionSettings {
    // Threads that convert the body in chunks; 1 converts it in one pass.
    unsigned Threads = 1;
    // Bytes read at a time, and the size of a chunk for the threads.
    std::size_t ChunkBytes = 256 * 1024;
    // Short plain integers read eight digits at a time.
    bool ReadShortTokens = true;

    // The defaults for this machine, overridden for testing and measuring by
    // RAWDATAFILE_THREADS, RAWDATAFILE_CHUNK_BYTES and RAWDATAFILE_PATH=plain.
    static ConversionSettings FromEnvironment();
};
