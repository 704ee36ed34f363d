#pragma once

// The AVX2 classifier and readers of values and runs of tokens, for the block
// readers built for AVX2 or more. Include it only after the unit has selected those
// instructions (ProcessorFeatures.h), after BlockLoop.h; everything here is
// local to the unit.

#include "BlockLoop.h"
#include "ScratchLayout.h"
#include "TokenRun.h"

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Avx2Masks {
    static std::uint64_t Bits(__m256i Lanes) { return std::uint64_t(unsigned(_mm256_movemask_epi8(Lanes))); }

    static BlockMasks Of(const char* P) {
        const __m256i Comma = _mm256_set1_epi8(',');
        const __m256i Quote = _mm256_set1_epi8('"');
        const __m256i LineFeed = _mm256_set1_epi8('\n');
        const __m256i Return = _mm256_set1_epi8('\r');
        // Codes 1 to 32 moved to the bottom of the signed byte range, -128..-97.
        const __m256i BlankShift = _mm256_set1_epi8(0x7F);
        const __m256i AboveBlank = _mm256_set1_epi8(-128 + 32);
        // '0'..'9' moved to the bottom of the signed byte range, -128..-119.
        const __m256i DigitShift = _mm256_set1_epi8(static_cast<char>(0x80 - '0'));
        const __m256i AboveDigit = _mm256_set1_epi8(-128 + 10);
        // By the low four bits, the sign that has them; -1 matches no byte
        // that the shuffle looks up.
        const __m256i SignOf = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1, -1,
                                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1);
        BlockMasks Masks{};
        for (int Half = 0; Half < 2; ++Half) {
            const __m256i Bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 32 * Half));
            const __m256i Commas = _mm256_cmpeq_epi8(Bytes, Comma);
            const __m256i Blanks = _mm256_cmpgt_epi8(AboveBlank, _mm256_add_epi8(Bytes, BlankShift));
            const int Shift = 32 * Half;
            Masks.Separators |= Bits(_mm256_or_si256(Commas, Blanks)) << Shift;
            Masks.Commas |= Bits(Commas) << Shift;
            Masks.Quotes |= Bits(_mm256_cmpeq_epi8(Bytes, Quote)) << Shift;
            Masks.LineFeeds |= Bits(_mm256_cmpeq_epi8(Bytes, LineFeed)) << Shift;
            Masks.Digits |= Bits(_mm256_cmpgt_epi8(AboveDigit, _mm256_add_epi8(Bytes, DigitShift))) << Shift;
            Masks.Signs |= Bits(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(SignOf, Bytes), Bytes)) << Shift;
            Masks.Returns |= Bits(_mm256_cmpeq_epi8(Bytes, Return)) << Shift;
        }
        return Masks;
    }

    // As BaselineMasks::PrefixXor: the carry-less product with all ones.
    static std::uint64_t PrefixXor(std::uint64_t Bits) {
        const __m128i Product =
            _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(Bits)), _mm_set1_epi8(-1), 0);
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(Product));
    }

    // As ListBits needs it: where no bit is set, 64, in one instruction.
    static int LowestOfAny(std::uint64_t Mask) { return static_cast<int>(_tzcnt_u64(Mask)); }
};

// For each length up to 16, the shuffle that puts that many bytes from the
// lane's start at its end; 0x80 makes a zero.
constexpr auto kToLaneEnd = [] {
    struct alignas(16) Row {
        std::uint8_t Bytes[16];
    };
    std::array<Row, 17> Rows{};
    for (int Count = 0; Count <= 16; ++Count) {
        for (int To = 0; To < 16; ++To) {
            const int From = To - (16 - Count);
            Rows[Count].Bytes[To] = From < 0 ? 0x80 : static_cast<std::uint8_t>(From);
        }
    }
    return Rows;
}();

// Two tokens of up to 16 bytes each, an optional LF, an optional sign, then
// digits, read side by side, one in each 128-bit lane: a shuffle moves each
// token to the end of its lane, behind zeros, the LF and the sign become
// zeros, and multiply-adds join the digits into pairs, fours and eights,
// whatever the digit counts. Negative holds all ones in the lane of a token
// with a '-'. The two values go to Out; OutOfRange gets all ones in the lane
// of a value that is not within the range, whose cell is then not to be used.
inline void ReadSignedLanes(__m256i Bytes, __m256i Negative, unsigned LengthA, unsigned LengthB, char* Out,
                            __m256i& OutOfRange) {
    const __m256i Control = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kToLaneEnd[LengthB].Bytes),
                                                reinterpret_cast<const __m128i*>(kToLaneEnd[LengthA].Bytes));
    const __m256i Digits = _mm256_shuffle_epi8(_mm256_subs_epu8(Bytes, _mm256_set1_epi8('0')), Control);
    const __m256i Pairs = _mm256_maddubs_epi16(Digits, _mm256_set1_epi16(1 << 8 | 10));
    const __m256i Fours = _mm256_madd_epi16(Pairs, _mm256_set1_epi32(1 << 16 | 100));
    // Each lane's 32-bit words: the first eight digit places, the last eight, then the same again.
    const __m256i Eights = _mm256_madd_epi16(_mm256_packus_epi32(Fours, Fours), _mm256_set1_epi32(1 << 16 | 10000));
    const __m256i Magnitudes = _mm256_add_epi64(_mm256_mul_epu32(Eights, _mm256_set1_epi64x(100000000)),
                                                _mm256_srli_epi64(Eights, 32));
    // One more below zero than above.
    const __m256i Largest = _mm256_sub_epi64(_mm256_set1_epi64x(0x7FFFFFFF), Negative);
    OutOfRange = _mm256_or_si256(OutOfRange, _mm256_cmpgt_epi64(Magnitudes, Largest));
    const __m256i Values = _mm256_sub_epi64(_mm256_xor_si256(Magnitudes, Negative), Negative);
    const __m256i Together = _mm256_permutevar8x32_epi32(Values, _mm256_setr_epi32(0, 4, 0, 4, 0, 4, 0, 4));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm256_castsi256_si128(Together));
}

// As ReadSignedLanes, each token's sign its first byte or its second after an
// LF; the token ends before any '-' further on.
inline void ReadLanes(__m256i Bytes, std::size_t LengthA, std::size_t LengthB, char* Out, __m256i& OutOfRange) {
    const __m256i Minus = _mm256_cmpeq_epi8(Bytes, _mm256_set1_epi8('-'));
    const __m256i Negative =
        _mm256_shuffle_epi8(_mm256_or_si256(Minus, _mm256_srli_si256(Minus, 1)), _mm256_setzero_si256());
    ReadSignedLanes(Bytes, Negative, static_cast<unsigned>(LengthA), static_cast<unsigned>(LengthB), Out, OutOfRange);
}

inline __m256i LoadLanes(const char* A, const char* B) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(B), reinterpret_cast<const __m128i*>(A));
}

inline void ReadPair(const char* A, std::size_t LengthA, const char* B, std::size_t LengthB, char* Out,
                     __m256i& OutOfRange) {
    ReadLanes(LoadLanes(A, B), LengthA, LengthB, Out, OutOfRange);
}

// Two values from A and B, each a sign or a digit then digits up to the first
// other byte, read as ReadPair reads them, each value's length found in its
// lane; Longest gets 16 for a value that a lane does not hold with the byte
// after it.
inline void ReadPairOfValues(const char* A, const char* B, char* Out, __m256i& OutOfRange, unsigned& Longest) {
    const __m256i Bytes = LoadLanes(A, B);
    const __m256i Digits = _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10),
                                             _mm256_add_epi8(Bytes, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
    // The bytes past each lane's first that are not digits: the first of them
    // ends the value, and bit 16 stands for the byte past the lane.
    const std::uint64_t Others = ~static_cast<unsigned>(_mm256_movemask_epi8(Digits)) & ~0x00010001u;
    const auto LengthA = static_cast<unsigned>(_tzcnt_u64(Others | 0x10000u));
    const auto LengthB = static_cast<unsigned>(_tzcnt_u64(Others >> 16 | 0x10000u));
    Longest |= LengthA | LengthB;
    // A sign can only be each value's first byte.
    const __m256i Negative =
        _mm256_shuffle_epi8(_mm256_cmpeq_epi8(Bytes, _mm256_set1_epi8('-')), _mm256_setzero_si256());
    ReadSignedLanes(Bytes, Negative, LengthA, LengthB, Out, OutOfRange);
}

// Eight tokens of 1 to 4 bytes each, an optional LF, an optional sign, then
// digits, the I-th Lengths[I] bytes long and ending before Base + Ends[I]:
// each is read from the four bytes that end with it, in a 32-bit word of its
// own.
inline void ReadEightShortTokens(const char* Base, const std::uint32_t* Ends, __m256i Lengths, char* Out) {
    const auto Word = [&](int I) {
        std::uint32_t Bytes;
        std::memcpy(&Bytes, Base + Ends[I] - 4, sizeof Bytes);
        return static_cast<int>(Bytes);
    };
    const __m128i Low = _mm_setr_epi32(Word(0), Word(1), Word(2), Word(3));
    const __m128i High = _mm_setr_epi32(Word(4), Word(5), Word(6), Word(7));
    // The bytes of each word that belong to its token: its last Length.
    const __m256i Kept = _mm256_sllv_epi32(_mm256_set1_epi32(-1),
                                           _mm256_slli_epi32(_mm256_sub_epi32(_mm256_set1_epi32(4), Lengths), 3));
    const __m256i Bytes = _mm256_and_si256(_mm256_set_m128i(High, Low), Kept);
    const __m256i Negative = _mm256_xor_si256(
        _mm256_cmpeq_epi32(_mm256_cmpeq_epi8(Bytes, _mm256_set1_epi8('-')), _mm256_setzero_si256()),
        _mm256_set1_epi32(-1));
    const __m256i Digits = _mm256_subs_epu8(Bytes, _mm256_set1_epi8('0'));
    const __m256i Pairs = _mm256_maddubs_epi16(Digits, _mm256_set1_epi16(1 << 8 | 10));
    const __m256i Magnitudes = _mm256_madd_epi16(Pairs, _mm256_set1_epi32(1 << 16 | 100));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out),
                        _mm256_sub_epi32(_mm256_xor_si256(Magnitudes, Negative), Negative));
}

struct Avx2Parsers {
    static constexpr std::size_t kLongest = 16;  // bytes of a token in one lane

    static bool ReadTwo(const char* A, std::size_t LengthA, const char* B, std::size_t LengthB,
                        std::int32_t& ValueA, std::int32_t& ValueB) {
        if (LengthA > kLongest || LengthB > kLongest || SignOnly(A, LengthA) || SignOnly(B, LengthB)) return false;
        __m256i OutOfRange = _mm256_setzero_si256();
        char Cells[2 * ScratchLayout::kCellSize];
        ReadPair(A, LengthA, B, LengthB, Cells, OutOfRange);
        ValueA = ScratchLayout::DecodeCell(Cells);
        ValueB = ScratchLayout::DecodeCell(Cells + ScratchLayout::kCellSize);
        return _mm256_testz_si256(OutOfRange, OutOfRange);
    }

    // Built into each run that calls it, where the offset of the ends is a
    // constant: a call of its own costs short tokens much of their time.
    [[gnu::always_inline]] static bool ReadRun(const TokenRun& Run, char* Out) {
        const char* First = Run.First;
        const std::uint32_t* Starts = Run.Starts;
        __m256i OutOfRange = _mm256_setzero_si256();
        bool TooLong = false;
        const auto Length = [&](int I) {
            const std::size_t Bytes = Run.Length(I);
            TooLong |= Bytes > kLongest;
            return Bytes > kLongest ? kLongest : Bytes;
        };
        // Tokens I and I + 1, of lengths already cut to a lane.
        const auto PairOfLengths = [&](int I, std::size_t LengthA, std::size_t LengthB) {
            ReadPair(First + Starts[I], LengthA, First + Starts[I + 1], LengthB, Out + ScratchLayout::kCellSize * I,
                     OutOfRange);
        };
        const auto Pair = [&](int I) { PairOfLengths(I, Length(I), Length(I + 1)); };
        if (Run.Count == 1) {
            char Cells[2 * ScratchLayout::kCellSize];
            ReadPair(First + Starts[0], Length(0), First + Starts[0], Length(0), Cells, OutOfRange);
            std::memcpy(Out, Cells, ScratchLayout::kCellSize);
            return !TooLong && _mm256_testz_si256(OutOfRange, OutOfRange);
        }
        // The first two in a pair, since the short reader reads before the ends.
        Pair(0);
        int I = 2;
        for (; I + 8 <= Run.Count; I += 8) {
            const __m256i Lengths = _mm256_add_epi32(
                _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(Run.Ends + I)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Starts + I))),
                _mm256_set1_epi32(Run.EndOffset));
            if (_mm256_movemask_epi8(_mm256_cmpgt_epi32(Lengths, _mm256_set1_epi32(4))) == 0) {
                ReadEightShortTokens(First + Run.EndOffset, Run.Ends + I, Lengths, Out + ScratchLayout::kCellSize * I);
            } else {
                // The eight lengths at once, each cut to what a lane holds; a
                // longer token is marked as a value out of range.
                OutOfRange = _mm256_or_si256(OutOfRange, _mm256_cmpgt_epi32(Lengths, _mm256_set1_epi32(kLongest)));
                alignas(32) std::uint32_t Cut[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(Cut),
                                   _mm256_min_epu32(Lengths, _mm256_set1_epi32(kLongest)));
                for (int J = 0; J < 8; J += 2) PairOfLengths(I + J, Cut[J], Cut[J + 1]);
            }
        }
        for (; I + 2 <= Run.Count; I += 2) Pair(I);
        if (I < Run.Count) Pair(I - 1);  // the last of an odd count, with the one before it again
        return !TooLong && _mm256_testz_si256(OutOfRange, OutOfRange);
    }

    static bool ReadValues(const char* First, const std::uint32_t* Starts, int Count, char* Out) {
        __m256i OutOfRange = _mm256_setzero_si256();
        unsigned Longest = 0;
        const auto Pair = [&](int I) {
            ReadPairOfValues(First + Starts[I], First + Starts[I + 1], Out + ScratchLayout::kCellSize * I, OutOfRange,
                             Longest);
        };
        if (Count == 1) {
            char Cells[2 * ScratchLayout::kCellSize];
            ReadPairOfValues(First + Starts[0], First + Starts[0], Cells, OutOfRange, Longest);
            std::memcpy(Out, Cells, ScratchLayout::kCellSize);
        } else {
            int I = 0;
#pragma GCC unroll 2
            for (; I + 2 <= Count; I += 2) Pair(I);
            if (I < Count) Pair(I - 1);  // the last of an odd count, with the one before it again
        }
        return (Longest & 16) == 0 && _mm256_testz_si256(OutOfRange, OutOfRange);
    }

private:
    static bool SignOnly(const char* P, std::size_t Length) { return Length == 1 && (*P == '-' || *P == '+'); }
};

}  // namespace
