#pragma once

#include "TokenBytes.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The bytes of a 64-byte block that matter to the tokenizer, one bit per
// byte, the lowest bit for the first byte.
struct BlockMasks {
    std::uint64_t Separators;  // ',' and blanks (codes 1 to 32, line ends included)
    std::uint64_t Commas;
    std::uint64_t Quotes;
    std::uint64_t LineFeeds;
    std::uint64_t Returns;
    std::uint64_t Digits;
    std::uint64_t Signs;  // '+' and '-'

    static constexpr int kBytes = 64;
};

// Classifies the 64 bytes from P with the baseline instruction set.
struct BaselineMasks {
    static BlockMasks Of(const char* P);

    // Each bit the exclusive or of Bits' bits up to it: of the quotes, the
    // bytes from an opening quote up to its closing one.
    static std::uint64_t PrefixXor(std::uint64_t Bits) {
        for (int Shift = 1; Shift < BlockMasks::kBytes; Shift *= 2) Bits ^= Bits << Shift;
        return Bits;
    }

    // As ListBits needs it: where no bit is set, 63.
    static int LowestOfAny(std::uint64_t Mask) { return __builtin_ctzll(Mask | std::uint64_t{1} << 63); }
};

#if defined(__SSE2__)

inline BlockMasks BaselineMasks::Of(const char* P) {
    const __m128i Comma = _mm_set1_epi8(',');
    const __m128i Quote = _mm_set1_epi8('"');
    const __m128i LineFeed = _mm_set1_epi8('\n');
    const __m128i Return = _mm_set1_epi8('\r');
    const __m128i Plus = _mm_set1_epi8('+');
    const __m128i Minus = _mm_set1_epi8('-');
    const __m128i Zero = _mm_setzero_si128();
    const __m128i AboveBlank = _mm_set1_epi8(33);
    // '0'..'9' moved to the bottom of the signed byte range, -128..-119.
    const __m128i DigitShift = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
    const __m128i AboveDigit = _mm_set1_epi8(-128 + 10);
    BlockMasks Masks{};
    __m128i AnyReturn = Zero;
    __m128i Lanes[4];
    for (int Lane = 0; Lane < 4; ++Lane) {
        const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * Lane));
        Lanes[Lane] = Bytes;
        const __m128i Commas = _mm_cmpeq_epi8(Bytes, Comma);
        // Codes 1 to 32 as signed bytes: above 0 and below 33.
        const __m128i Blanks = _mm_and_si128(_mm_cmpgt_epi8(Bytes, Zero), _mm_cmplt_epi8(Bytes, AboveBlank));
        const int Shift = 16 * Lane;
        Masks.Separators |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(Commas, Blanks)))) << Shift;
        Masks.Commas |= std::uint64_t(unsigned(_mm_movemask_epi8(Commas))) << Shift;
        Masks.Quotes |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, Quote)))) << Shift;
        Masks.LineFeeds |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, LineFeed)))) << Shift;
        Masks.Digits |= std::uint64_t(unsigned(_mm_movemask_epi8(
                            _mm_cmplt_epi8(_mm_add_epi8(Bytes, DigitShift), AboveDigit))))
                        << Shift;
        Masks.Signs |= std::uint64_t(unsigned(_mm_movemask_epi8(
                           _mm_or_si128(_mm_cmpeq_epi8(Bytes, Plus), _mm_cmpeq_epi8(Bytes, Minus)))))
                       << Shift;
        AnyReturn = _mm_or_si128(AnyReturn, _mm_cmpeq_epi8(Bytes, Return));
    }
    if (_mm_movemask_epi8(AnyReturn) != 0) {  // rare: most tables end their lines with LF alone
        for (int Lane = 0; Lane < 4; ++Lane) {
            Masks.Returns |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Lanes[Lane], Return))))
                             << (16 * Lane);
        }
    }
    return Masks;
}

#else

inline BlockMasks BaselineMasks::Of(const char* P) {
    BlockMasks Masks{};
    for (int I = 0; I < BlockMasks::kBytes; ++I) {
        const auto Code = static_cast<unsigned char>(P[I]);
        const std::uint64_t Bit = std::uint64_t{1} << I;
        if (Code == ',' || TokenBytes::IsBlank(P[I])) Masks.Separators |= Bit;
        if (Code == ',') Masks.Commas |= Bit;
        if (Code == '"') Masks.Quotes |= Bit;
        if (Code == '\n') Masks.LineFeeds |= Bit;
        if (Code == '\r') Masks.Returns |= Bit;
        if (Code >= '0' && Code <= '9') Masks.Digits |= Bit;
        if (Code == '+' || Code == '-') Masks.Signs |= Bit;
    }
    return Masks;
}

#endif
