#pragma once

#include "IntegerScanner.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Integers of the accepted notation read a machine word at a time, for the
// fast readers: the same values, and the same refusals, as IntegerScanner
// gives byte by byte. Short tokens are those of 1 to 4 bytes with the sign.
class SwarIntegers {
public:
    // Reads a short integer at P in one go: an optional sign and 1 to 10 digits
    // within the range. Needs 17 readable bytes from P. Returns the end of the
    // digits, or nullptr for anything else (no digits, more of them, out of
    // range), which the caller then reads by the byte rule.
    static const char* ReadInteger(const char* P, std::int32_t& Value) {
        // Free of branches on the sign and the digit count, which vary
        // unpredictably from one value to the next.
        const std::uint64_t Negative = *P == '-';
        P += (*P == '-') | (*P == '+');
        const std::uint64_t First = DigitValues(P);
        const int InFirst = DigitCount(First);
        int Count = InFirst;
        std::uint64_t Magnitude;
        if (InFirst <= 4) {  // most tables hold mostly short values, or mostly long ones
            if (InFirst == 0) return nullptr;
            Magnitude = FourDigits(LeadingDigits(First, static_cast<std::size_t>(InFirst)));
        } else {
            const std::uint64_t Second = DigitValues(P + 8);
            const int Extra = DigitCount(Second) & -(InFirst >> 3);  // digits past eight
            Count += Extra;
            if (Count > 10) return nullptr;
            Magnitude = EightDigits(KeepFirst(First, InFirst)) * kPowersOfTen[Extra] +
                        EightDigits(KeepFirst(Second, Extra));
        }
        return IntegerScanner::WithSign(Magnitude, Negative, Value) ? P + Count : nullptr;
    }

    // Reads the TextLength bytes from Text, known to be an optional sign then
    // digits only, when they hold 1 to 10 digits within the range. Needs 17
    // readable bytes from Text. False for anything else, which the caller
    // then reads with Feed.
    static bool ReadToken(const char* Text, std::size_t TextLength, std::int32_t& Value) {
        const auto [P, Length, Negative] = SplitSign(Text, TextLength);
        if (Length - 1 >= 10) return false;  // no digits, or more than ten
        const std::uint64_t First = DigitValues(P);
        std::uint64_t Magnitude;
        if (Length <= 4) {
            Magnitude = FourDigits(LeadingDigits(First, Length));
        } else if (Length <= 8) {
            Magnitude = EightDigits(KeepFirst(First, static_cast<int>(Length)));
        } else {  // the last eight digits in one word, and the one or two before them
            const std::uint64_t Last = EightDigits(DigitValues(P + Length - 8));
            // Without a branch on nine or ten, which vary from one value to the next.
            const std::uint64_t Lead = First & 0xFF;
            const std::uint64_t Ten = 0 - static_cast<std::uint64_t>(Length - 9);  // all ones for ten
            const std::uint64_t Leading = Lead + ((9 * Lead + ((First >> 8) & 0xFF)) & Ten);
            Magnitude = Leading * kPowersOfTen[8] + Last;
        }
        return IntegerScanner::WithSign(Magnitude, Negative, Value);
    }

    // Reads two short tokens as ReadToken does, when each has 1 to 4 characters
    // with its sign: such values are always in range, and both are read in
    // the two halves of one word. False for anything else.
    static bool ReadTwoShortTokens(const char* A, std::size_t LengthA, const char* B, std::size_t LengthB,
                             std::int32_t& ValueA, std::int32_t& ValueB) {
        if (LengthA > 4 || LengthB > 4) return false;
        const SignedDigits First = SplitSign(A, LengthA);
        const SignedDigits Second = SplitSign(B, LengthB);
        if (First.Count == 0 || Second.Count == 0) return false;
        const std::uint64_t Values = std::uint64_t{LeadingDigits(DigitValues(First.Digits), First.Count)} |
                                     std::uint64_t{LeadingDigits(DigitValues(Second.Digits), Second.Count)} << 32;
        const std::uint64_t Magnitudes = TwoFourDigits(Values);
        IntegerScanner::WithSign(Magnitudes & 0xFFFFu, First.Negative, ValueA);
        IntegerScanner::WithSign(Magnitudes >> 32, Second.Negative, ValueB);
        return true;
    }

private:
    // A text known to be an optional sign then digits only, taken apart.
    struct SignedDigits {
        const char* Digits;  // the first digit
        std::size_t Count;
        std::uint64_t Negative;  // 1 for a '-'
    };
    static SignedDigits SplitSign(const char* P, std::size_t Length) {
        const std::uint64_t Negative = *P == '-';
        const std::size_t Signed = Negative | (*P == '+');
        return {P + Signed, Length - Signed, Negative};
    }

    // Eight bytes from P as digit values, '0'..'9' becoming 0..9, in reading
    // order from the lowest byte.
    static std::uint64_t DigitValues(const char* P) {
        std::uint64_t Word;
        std::memcpy(&Word, P, sizeof Word);
        if constexpr (std::endian::native == std::endian::big) Word = __builtin_bswap64(Word);
        return Word ^ 0x3030303030303030u;
    }

    // The high bit of every byte that was not a digit.
    static std::uint64_t NonDigits(std::uint64_t Values) {
        return (((Values & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | Values) & 0x8080808080808080u;
    }

    // How many of the eight values, from the first, are digits.
    static int DigitCount(std::uint64_t Values) { return std::countr_zero(NonDigits(Values)) >> 3; }

    static constexpr std::uint64_t kPowersOfTen[9] = {1, 10, 100, 1000, 10000, 100000, 1000000,
                                                      10000000, 100000000};

    // The first Count values moved to the top, the rest zero: as digits, the
    // same number with leading zeros.
    static std::uint64_t KeepFirst(std::uint64_t Values, int Count) {
        const int Half = 32 - 4 * Count;  // two shifts, since one by 64 is undefined
        return Values << Half << Half;
    }

    // The number written by four digit values, the first the most significant.
    static std::uint64_t FourDigits(std::uint32_t Values) { return TwoFourDigits(Values) & 0xFFFFu; }

    // The first Count of four values moved to the top, the rest zero.
    static std::uint32_t LeadingDigits(std::uint64_t Values, std::size_t Count) {
        return static_cast<std::uint32_t>(Values) << (32 - 8 * Count);
    }

    // FourDigits in each 32-bit half of Values at once.
    static std::uint64_t TwoFourDigits(std::uint64_t Values) {
        Values = Values * 10 + (Values >> 8);
        return (((Values & 0x00FF00FF00FF00FFu) * (1 + (100u << 16))) >> 16) & 0x0000FFFF0000FFFFu;
    }

    // The number written by eight digit values, the first the most significant.
    static std::uint64_t EightDigits(std::uint64_t Values) {
        Values = Values * 10 + (Values >> 8);
        Values = ((Values & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
                  ((Values >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >> 32;
        return Values & 0xFFFFFFFFu;
    }

};
