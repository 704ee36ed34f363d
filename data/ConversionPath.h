#pragma once

#include "PlainBlocks.h"

#include <cstdint>

// How the tokenizer reads plain stretches of a body. Every path gives the
// same results; the slower ones stay for testing and for other processors.
enum class ConversionPath : std::uint8_t {
    Plain,   // every token through the general rule, byte by byte
    Swar,    // short integers eight digits at a time, in one machine word
    Blocks,  // as Swar, and plain stretches classified 64 bytes at a time (SSE2 on x86-64)
    Avx2,    // as Blocks, with AVX2 where the processor has it
};

// The paths' names, in the enumeration's order, as the setting spells them.
constexpr const char* kConversionPathNames[] = {"plain", "swar", "blocks", "avx2"};

inline ConversionPath FastestPath() {
    return PlainBlocks::HasAvx2() ? ConversionPath::Avx2 : ConversionPath::Blocks;
}

// Path as this processor can take it: the AVX2 path is the blocks path where
// the processor has no AVX2.
inline ConversionPath OnThisProcessor(ConversionPath Path) {
    return Path == ConversionPath::Avx2 && !PlainBlocks::HasAvx2() ? ConversionPath::Blocks : Path;
}
