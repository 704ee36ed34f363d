#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Signed 32-bit values in decimal, eight digits at a time in the lanes of
// one 64-bit word, where a digit-by-digit loop is a chain of divisions.
namespace DecimalText {

// The longest text written: a sign, then 10 digits rounded up to 2 + 8.
constexpr std::size_t kRoom = 11;

// The eight decimal digits of Value < 10^8, leading zeros included, as byte
// values 0..9 in a word, the first digit in the lowest byte.
inline std::uint64_t EightDigits(std::uint32_t Value) {
    // abcdefgh -> abcd | efgh in 32-bit lanes
    const std::uint64_t Quads = Value / 10000 | (std::uint64_t{Value % 10000} << 32);
    // -> ab | cd | ef | gh in 16-bit lanes; x * 10486 >> 20 is x / 100 for x < 10^4
    const std::uint64_t High2 = ((Quads * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t Pairs = High2 | ((Quads - High2 * 100) << 16);
    // -> a | b | ... | h in bytes; x * 103 >> 10 is x / 10 for x < 100
    const std::uint64_t Tens = ((Pairs * 103) >> 10) & 0x000F000F000F000Full;
    return Tens | ((Pairs - Tens * 10) << 8);
}

inline void Store(char* Out, std::uint64_t Bytes) {
    if constexpr (std::endian::native == std::endian::big) Bytes = __builtin_bswap64(Bytes);
    std::memcpy(Out, &Bytes, sizeof Bytes);
}

// Writes Value at Out, which has room for kRoom bytes; bytes past the text
// may be written over. Returns the text's end.
inline char* Write(std::int32_t Value, char* Out) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ull;
    const std::uint32_t Magnitude = Value < 0 ? 0u - static_cast<std::uint32_t>(Value) : static_cast<std::uint32_t>(Value);
    *Out = '-';
    Out += Value < 0;
    if (Magnitude >= 100000000) {
        // One or two leading digits, without a branch on which: with one, the
        // second byte is written over by the eight that follow.
        const std::uint32_t Lead = Magnitude / 100000000;  // 1..42
        const bool TwoDigits = Lead >= 10;
        Out[0] = static_cast<char>('0' + (TwoDigits ? Lead / 10 : Lead));
        Out[1] = static_cast<char>('0' + Lead % 10);
        Out += 1 + TwoDigits;
        Store(Out, EightDigits(Magnitude % 100000000) + kZeros);
        return Out + 8;
    }
    // Leading zero digits are the word's lowest zero bytes; one digit stays.
    const std::uint64_t Digits = EightDigits(Magnitude);
    const int Skipped = Digits == 0 ? 7 : std::min(7, std::countr_zero(Digits) / 8);
    Store(Out, (Digits + kZeros) >> (8 * Skipped));
    return Out + 8 - Skipped;
}

}  // namespace DecimalText
