// The block reader with AVX2: 32 bytes per instruction, and bit counts and
// scans in one instruction each. Only this unit is built for AVX2, and only
// when the processor has it is it called.

#include "BlockMasks.h"
#include "IntegerScanner.h"
#include "PlainBlocks.h"
#include "ScratchLayout.h"

#include <cstdint>

#if defined(__x86_64__)

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt"))), apply_to = function)
#else
#pragma GCC target("avx2,bmi,bmi2,lzcnt,popcnt")
#endif

#include "PlainBlockLoop.h"

namespace {

struct Avx2Masks {
    static std::uint64_t Bits(__m256i Lanes) { return std::uint64_t(unsigned(_mm256_movemask_epi8(Lanes))); }

    static BlockMasks Of(const char* P) {
        const __m256i Comma = _mm256_set1_epi8(',');
        const __m256i Quote = _mm256_set1_epi8('"');
        const __m256i LineFeed = _mm256_set1_epi8('\n');
        const __m256i Return = _mm256_set1_epi8('\r');
        const __m256i Plus = _mm256_set1_epi8('+');
        const __m256i Minus = _mm256_set1_epi8('-');
        const __m256i Zero = _mm256_setzero_si256();
        const __m256i AboveBlank = _mm256_set1_epi8(33);
        // '0'..'9' moved to the bottom of the signed byte range, -128..-119.
        const __m256i DigitShift = _mm256_set1_epi8(static_cast<char>(0x80 - '0'));
        const __m256i AboveDigit = _mm256_set1_epi8(-128 + 10);
        BlockMasks Masks{};
        for (int Half = 0; Half < 2; ++Half) {
            const __m256i Bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 32 * Half));
            const __m256i Commas = _mm256_cmpeq_epi8(Bytes, Comma);
            const __m256i Blanks =
                _mm256_and_si256(_mm256_cmpgt_epi8(Bytes, Zero), _mm256_cmpgt_epi8(AboveBlank, Bytes));
            const int Shift = 32 * Half;
            Masks.Separators |= Bits(_mm256_or_si256(Commas, Blanks)) << Shift;
            Masks.Commas |= Bits(Commas) << Shift;
            Masks.Quotes |= Bits(_mm256_cmpeq_epi8(Bytes, Quote)) << Shift;
            Masks.LineFeeds |= Bits(_mm256_cmpeq_epi8(Bytes, LineFeed)) << Shift;
            Masks.Digits |= Bits(_mm256_cmpgt_epi8(AboveDigit, _mm256_add_epi8(Bytes, DigitShift))) << Shift;
            Masks.Signs |=
                Bits(_mm256_or_si256(_mm256_cmpeq_epi8(Bytes, Plus), _mm256_cmpeq_epi8(Bytes, Minus))) << Shift;
            Masks.Returns |= Bits(_mm256_cmpeq_epi8(Bytes, Return)) << Shift;
        }
        return Masks;
    }
};

}  // namespace

const char* PlainBlocks::ConvertAvx2(const char* P, const char* Last, PlainPosition& At) {
    return ConvertPlainBlocks<Avx2Masks>(P, Last, At);
}

#if defined(__clang__)
#pragma clang attribute pop
#endif

#else

const char* PlainBlocks::ConvertAvx2(const char* P, const char* Last, PlainPosition& At) {
    return Convert(P, Last, At);
}

#endif
