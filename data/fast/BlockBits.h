#pragma once

// Bit helpers for the masks of BlockMasks, as built-ins, which take the
// instructions of the unit that uses them where the library's templates would
// be built once for all units. Local to each unit that includes them.

#include <cstdint>

namespace {

// Mask must not be 0.
inline int Lowest(std::uint64_t Mask) { return __builtin_ctzll(Mask); }
inline int Highest(std::uint64_t Mask) { return 63 - __builtin_clzll(Mask); }

// The bits below the lowest set bit of Mask; all of them when none is set.
inline std::uint64_t BelowLowest(std::uint64_t Mask) { return (Mask - 1) & ~Mask; }

// The number of set bits, without the library call that the baseline
// instruction set makes of the built-in.
inline int BitCount(std::uint64_t Mask) {
#if defined(__POPCNT__)
    return __builtin_popcountll(Mask);
#else
    Mask -= (Mask >> 1) & 0x5555555555555555u;
    Mask = (Mask & 0x3333333333333333u) + ((Mask >> 2) & 0x3333333333333333u);
    Mask = (Mask + (Mask >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((Mask * 0x0101010101010101u) >> 56);
#endif
}

// The first byte at or after each of Seeds that is not one of Blanks, for
// seeds on no blank or on the first of a run of blanks: adding a run's first
// bit carries through the run to the byte after it. Carry, 0 or 1, seeds the
// block's first byte for a run of the block before, and comes back 1 where a
// seeded run goes on past the block.
inline std::uint64_t PastBlanks(std::uint64_t Seeds, std::uint64_t Blanks, std::uint64_t& Carry) {
    Seeds |= Carry;
    const std::uint64_t Sum = Blanks + (Seeds & Blanks);
    Carry = Sum < Blanks;
    return (Sum | Seeds) & ~Blanks;
}

// Commas that stand where a token should begin: the nearest byte before them
// that is not blank is a comma, or there is none and the block starts before
// a token. BeforeToken, 0 or 1, is 1 where the block starts before a token,
// and comes back so for the block after.
inline std::uint64_t EmptyTokensOn(std::uint64_t Commas, std::uint64_t Blanks, std::uint64_t& BeforeToken) {
    const std::uint64_t Empty = PastBlanks(Commas << 1, Blanks, BeforeToken) & Commas;
    BeforeToken |= Commas >> 63;
    return Empty;
}

// As EmptyTokensOn, for one block.
inline std::uint64_t EmptyTokens(std::uint64_t Commas, std::uint64_t Blanks, bool AfterToken) {
    std::uint64_t BeforeToken = !AfterToken;
    return EmptyTokensOn(Commas, Blanks, BeforeToken);
}

}  // namespace
