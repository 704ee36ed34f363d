// The block reader with AVX2: 32 bytes per instruction, bit counts and
// scans in one instruction each, and quoted stretches found by a carry-less
// multiply. Only this unit is built for AVX2, and only
// when the processor has it is it called.

// Shared headers first, so that their inline functions are built for the
// baseline here as in every other unit.
#include "BlockMasks.h"
#include "BlockReaders.h"
#include "SwarIntegers.h"
#include "ProcessorFeatures.h"
#include "ScratchLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)

#include <immintrin.h>

RAWDATAFILE_AVX2_BEGIN

#include "BlockLoop.h"
#include "Avx2Blocks.h"

const char* BlockReaders::ReadAvx2(const char* P, const char* Last, BetweenTokens& At) {
    return ReadBlocks<Avx2Masks, Avx2Parsers>(P, Last, At);
}

RAWDATAFILE_AVX2_END

#else

const char* BlockReaders::ReadAvx2(const char* P, const char* Last, BetweenTokens& At) {
    return ReadBaseline(P, Last, At);
}

#endif
