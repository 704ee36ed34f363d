// The block reader with AVX-512: a block in one register, each class of its
// bytes one comparison into a mask register. The rest is the AVX2 reader's,
// built for these instructions. Only this unit is built for AVX-512, and only
// when the processor has it is it called.

// GCC 12 takes the undefined upper lanes that its own AVX-512 intrinsics
// start from for values used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Shared headers first, so that their inline functions are built for the
// baseline here as in every other unit.
#include "BlockMasks.h"
#include "BlockReaders.h"
#include "SwarIntegers.h"
#include "ProcessorFeatures.h"
#include "ScratchLayout.h"

// And the standard headers that those below include, for the same reason.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)

#include <immintrin.h>

RAWDATAFILE_AVX512_BEGIN

#include "BlockLoop.h"
#include "Avx2Blocks.h"

namespace {

struct Avx512Masks : Avx2Masks {
    static BlockMasks Of(const char* P) {
        const __m512i Bytes = _mm512_loadu_si512(P);
        BlockMasks Masks;
        Masks.Commas = Equal(Bytes, ',');
        Masks.Separators = Masks.Commas | Within(Bytes, 1, 32);
        Masks.Quotes = Equal(Bytes, '"');
        Masks.LineFeeds = Equal(Bytes, '\n');
        Masks.Returns = Equal(Bytes, '\r');
        Masks.Digits = Within(Bytes, '0', 10);
        Masks.Signs = Equal(Bytes, '+') | Equal(Bytes, '-');
        return Masks;
    }

    // The bytes from Block that come right after a value byte, a sign, a
    // quote, a CR, from one more load; of the bytes before Block, only those
    // whose bit is set in Readable are read.
    static AfterMasks AfterOf(const char* Block, std::uint64_t Readable) {
        const __m512i Bytes = _mm512_maskz_loadu_epi8(Readable, Block - 1);
        const std::uint64_t Signs = Equal(Bytes, '+') | Equal(Bytes, '-');
        return AfterMasks{Within(Bytes, '0', 10) | Signs, Signs, Equal(Bytes, '"'), Equal(Bytes, '\r')};
    }

    static std::uint64_t Equal(__m512i Bytes, char Code) {
        return _mm512_cmpeq_epi8_mask(Bytes, _mm512_set1_epi8(Code));
    }

    // Codes From to From + Limit - 1: below Limit once From is taken away.
    static std::uint64_t Within(__m512i Bytes, char From, char Limit) {
        return _mm512_cmplt_epu8_mask(_mm512_sub_epi8(Bytes, _mm512_set1_epi8(From)), _mm512_set1_epi8(Limit));
    }

    // As the generic listing: the offsets of Bits' set bits gathered by one
    // compress of the bytes 0 to 63, then widened 16 at a time.
    static void ListBits(std::uint32_t* Out, std::uint32_t Base, std::uint64_t Bits, int Count) {
        const __m512i Offsets = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46,
                                                45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28,
                                                27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10,
                                                9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __m512i Listed = _mm512_maskz_compress_epi8(Bits, Offsets);
        const __m512i From = _mm512_set1_epi32(static_cast<int>(Base));
        const auto Store = [&](int I, __m128i Sixteen) {
            _mm512_storeu_si512(Out + I, _mm512_add_epi32(_mm512_cvtepu8_epi32(Sixteen), From));
        };
        Store(0, _mm512_castsi512_si128(Listed));
        if (Count > 16) {
            Store(16, _mm512_extracti32x4_epi32(Listed, 1));
            if (Count > 32) {
                Store(32, _mm512_extracti32x4_epi32(Listed, 2));
                if (Count > 48) Store(48, _mm512_extracti32x4_epi32(Listed, 3));
            }
        }
    }
};

// Four values from A, B, C and D, each a sign or a digit then digits up to
// the first other byte, one in each 128-bit lane, read as ReadPairOfValues
// reads two; OutOfRange gets the bits of the values out of range, Longest 16
// for a value that a lane does not hold with the byte after it.
inline void ReadFourValues(const char* A, const char* B, const char* C, const char* D, char* Out,
                           __mmask8& OutOfRange, unsigned& Longest) {
    const auto Load = [](const char* From) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(From)); };
    const __m512i Bytes = _mm512_inserti32x4(
        _mm512_inserti32x4(_mm512_inserti32x4(_mm512_zextsi128_si512(Load(A)), Load(B), 1), Load(C), 2), Load(D), 3);
    const __m512i Digits = _mm512_sub_epi8(Bytes, _mm512_set1_epi8('0'));
    // The bytes past each lane's first that are not digits: the first of them
    // ends the value, and bit 16 stands for the byte past the lane.
    const std::uint64_t Others =
        ~_mm512_cmplt_epu8_mask(Digits, _mm512_set1_epi8(10)) & ~std::uint64_t{0x0001000100010001};
    const auto LengthOf = [&](int Lane) {
        return static_cast<unsigned>(_tzcnt_u64((Others >> (16 * Lane) & 0xFFFF) | 0x10000u));
    };
    const unsigned Lengths[] = {LengthOf(0), LengthOf(1), LengthOf(2), LengthOf(3)};
    Longest |= Lengths[0] | Lengths[1] | Lengths[2] | Lengths[3];
    const auto Row = [&](int Lane) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(kToLaneEnd[Lengths[Lane]].Bytes));
    };
    const __m512i Control =
        _mm512_inserti32x4(_mm512_inserti32x4(_mm512_inserti32x4(_mm512_zextsi128_si512(Row(0)), Row(1), 1), Row(2), 2),
                           Row(3), 3);
    const __m512i Placed = _mm512_shuffle_epi8(_mm512_subs_epu8(Bytes, _mm512_set1_epi8('0')), Control);
    const __m512i Pairs = _mm512_maddubs_epi16(Placed, _mm512_set1_epi16(1 << 8 | 10));
    const __m512i Fours = _mm512_madd_epi16(Pairs, _mm512_set1_epi32(1 << 16 | 100));
    // Each lane's 32-bit words: the first eight digit places, the last eight, then the same again.
    const __m512i Eights = _mm512_madd_epi16(_mm512_packus_epi32(Fours, Fours), _mm512_set1_epi32(1 << 16 | 10000));
    const __m512i Magnitudes = _mm512_add_epi64(_mm512_mul_epu32(Eights, _mm512_set1_epi64(100000000)),
                                                _mm512_srli_epi64(Eights, 32));
    // A sign can only be each value's first byte.
    const __m512i Negative = _mm512_shuffle_epi8(
        _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(Bytes, _mm512_set1_epi8('-'))), _mm512_setzero_si512());
    // One more below zero than above.
    const __m512i Largest = _mm512_sub_epi64(_mm512_set1_epi64(0x7FFFFFFF), Negative);
    OutOfRange |= _mm512_cmpgt_epi64_mask(Magnitudes, Largest);
    const __m512i Values = _mm512_sub_epi64(_mm512_xor_si512(Magnitudes, Negative), Negative);
    const __m512i Together =
        _mm512_permutexvar_epi32(_mm512_setr_epi32(0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), Values);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm512_castsi512_si128(Together));
}

struct Avx512Parsers : Avx2Parsers {
    static bool ReadValues(const char* First, const std::uint32_t* Starts, int Count, char* Out) {
        if (Count < 4) return Avx2Parsers::ReadValues(First, Starts, Count, Out);
        __mmask8 OutOfRange = 0;
        unsigned Longest = 0;
        const auto Four = [&](int I) {
            ReadFourValues(First + Starts[I], First + Starts[I + 1], First + Starts[I + 2], First + Starts[I + 3],
                           Out + ScratchLayout::kCellSize * I, OutOfRange, Longest);
        };
        int I = 0;
        for (; I + 4 <= Count; I += 4) Four(I);
        if (I < Count) Four(Count - 4);  // the last few, with some before them again
        return (Longest & 16) == 0 && OutOfRange == 0;
    }
};

}  // namespace

const char* BlockReaders::ReadAvx512(const char* P, const char* Last, BetweenTokens& At) {
    return ReadBlocks<Avx512Masks, Avx512Parsers>(P, Last, At);
}

RAWDATAFILE_AVX512_END

#else

const char* BlockReaders::ReadAvx512(const char* P, const char* Last, BetweenTokens& At) {
    return ReadBaseline(P, Last, At);
}

#endif
