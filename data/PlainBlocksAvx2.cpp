// The block reader with AVX2: 32 bytes per instruction, and bit counts and
// scans in one instruction each. Only this unit is built for AVX2, and only
// when the processor has it is it called.

#include "BlockMasks.h"
#include "IntegerScanner.h"
#include "PlainBlocks.h"
#include "ScratchLayout.h"

#include <array>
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

// Two tokens read side by side, one in each 128-bit lane: a shuffle moves
// each token's digits to the end of its lane, behind zeros, and multiply-adds
// join them into pairs, fours and eights, whatever the digit counts.
struct Avx2PairReader {
    static bool ReadTwo(const char* A, std::size_t LengthA, const char* B, std::size_t LengthB,
                        std::int32_t& ValueA, std::int32_t& ValueB) {
        // The sign taken off as IntegerScanner::SplitSign does; through that
        // helper this unit's build runs 3% slower.
        const std::uint64_t NegativeA = *A == '-';
        const std::uint64_t NegativeB = *B == '-';
        const std::size_t SignedA = (*A == '-') | (*A == '+');
        const std::size_t SignedB = (*B == '-') | (*B == '+');
        const std::size_t DigitsA = LengthA - SignedA;
        const std::size_t DigitsB = LengthB - SignedB;
        if (DigitsA - 1 >= 10 || DigitsB - 1 >= 10) return false;  // no digits, or more than ten

        const __m256i Bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(B + SignedB),
                                                  reinterpret_cast<const __m128i*>(A + SignedA));
        const __m256i Control = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kToLaneEnd[DigitsB].Bytes),
                                                    reinterpret_cast<const __m128i*>(kToLaneEnd[DigitsA].Bytes));
        const __m256i Digits = _mm256_shuffle_epi8(_mm256_sub_epi8(Bytes, _mm256_set1_epi8('0')), Control);
        const __m256i Pairs = _mm256_maddubs_epi16(Digits, _mm256_set1_epi16(1 << 8 | 10));
        const __m256i Fours = _mm256_madd_epi16(Pairs, _mm256_set1_epi32(1 << 16 | 100));
        // Each lane's 32-bit words: the first eight digit places, the last eight, then the same again.
        const __m256i Eights = _mm256_madd_epi16(_mm256_packus_epi32(Fours, Fours), _mm256_set1_epi32(1 << 16 | 10000));
        const __m256i Magnitudes = _mm256_add_epi64(_mm256_mul_epu32(Eights, _mm256_set1_epi64x(100000000)),
                                                    _mm256_srli_epi64(Eights, 32));
        return IntegerScanner::WithSign(std::uint64_t(_mm256_extract_epi64(Magnitudes, 0)), NegativeA, ValueA) &&
               IntegerScanner::WithSign(std::uint64_t(_mm256_extract_epi64(Magnitudes, 2)), NegativeB, ValueB);
    }

    // For each digit count, the shuffle that puts that many bytes from the
    // lane's start at its end; 0x80 makes a zero.
    static constexpr auto kToLaneEnd = [] {
        struct alignas(16) Row {
            std::uint8_t Bytes[16];
        };
        std::array<Row, 11> Rows{};
        for (int Count = 0; Count <= 10; ++Count) {
            for (int To = 0; To < 16; ++To) {
                const int From = To - (16 - Count);
                Rows[Count].Bytes[To] = From < 0 ? 0x80 : static_cast<std::uint8_t>(From);
            }
        }
        return Rows;
    }();
};

}  // namespace

const char* PlainBlocks::ConvertAvx2(const char* P, const char* Last, PlainPosition& At) {
    return ConvertPlainBlocks<Avx2Masks, Avx2PairReader>(P, Last, At);
}

#if defined(__clang__)
#pragma clang attribute pop
#endif

#else

const char* PlainBlocks::ConvertAvx2(const char* P, const char* Last, PlainPosition& At) {
    return Convert(P, Last, At);
}

#endif
