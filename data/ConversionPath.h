#pragma once

#include <cstdint>

// The ways through plain stretches of a body, each named as the setting
// RAWDATAFILE_PATH spells it. Every one gives the results of the tokenizer's
// rule; the slower ones stay for testing and for other processors.
enum class ConversionPath : std::uint8_t {
    Plain,   // every token by the rule, byte by byte
    Swar,    // integers read a machine word at a time
    Blocks,  // as Swar, and plain stretches classified 64 bytes at a time (with SSE2 on x86-64)
    Avx2,    // the same with AVX2; the next fastest where the processor has no AVX2
    Avx512,  // the same with AVX-512; the next fastest where the processor has no AVX-512
};

// The paths' names, in the enumeration's order.
constexpr const char* kConversionPathNames[] = {"plain", "swar", "blocks", "avx2", "avx512"};

constexpr const char* NameOf(ConversionPath Path) { return kConversionPathNames[static_cast<int>(Path)]; }
