#pragma once

#include "TokenBytes.h"

#include <cstddef>

// The tokenizer's rule over 64 bytes at a time, for stretches that hold only
// short integers, bare or in quotes, blanks and separating commas: the bytes
// are classified at once, and the tokens between separators are read side by
// side; where each token has one separator, or where tokens are quoted, a few
// kilobytes of them at once.
namespace BlockReaders {

// Whether ReadBaseline classifies a block with vector instructions (SSE2 on
// x86-64). Without them it classifies byte by byte, and is slower than the
// word reader on every kind of table.
#if defined(__SSE2__)
constexpr bool kBaselineHasVectors = true;
#else
constexpr bool kBaselineHasVectors = false;
#endif

// How many bytes from where it stands a block reader may read.
constexpr std::ptrdiff_t kReach = 64 + 18;

// Converts from P while the blocks are plain, and returns where it stopped,
// At updated to there: before a quoted token other than an integer with
// blanks around it, an empty token, a token that is not a short integer or
// is longer than a block, or where fewer than kReach bytes are left before
// Last. What it stops at is for the byte rule to read.
const char* ReadBaseline(const char* P, const char* Last, BetweenTokens& At);

// The same with AVX2, which the processor must have; ReadBaseline takes the
// baseline instructions (SSE2 on x86-64, plain C++ elsewhere).
const char* ReadAvx2(const char* P, const char* Last, BetweenTokens& At);

// The same with AVX-512 (F, BW, VL, VBMI2), which the processor must have.
const char* ReadAvx512(const char* P, const char* Last, BetweenTokens& At);

}  // namespace BlockReaders
