#pragma once

#include "Processor.h"
#include "ValueTokenizer.h"

#include <cstdint>

// The ways through plain stretches of a body: every one gives the results of
// the tokenizer's rule; the slower ones stay for testing and for other
// processors.
enum class ConversionPath : std::uint8_t {
    ByteRule,    // every token by the rule, byte by byte
    Words,       // integers read a machine word at a time
    Sse2Blocks,  // as Words, and plain stretches classified 64 bytes at a time with SSE2
    Avx2Blocks,  // the same with AVX2
};

// The paths' names, in the enumeration's order, as the setting spells them.
constexpr const char* kConversionPathNames[] = {"plain", "swar", "blocks", "avx2"};

// The fastest path this processor has.
ConversionPath FastestPath();

// Path as this processor can take it: the AVX2 path is the SSE2 one where
// the processor has no AVX2.
ConversionPath OnThisProcessor(ConversionPath Path);

// The reader that a tokenizer takes for Path on this processor; none for the
// byte rule.
FastReader ReaderFor(ConversionPath Path);

// The path whose reader Reader is.
ConversionPath PathOf(FastReader Reader);
