#pragma once

#include <cstddef>
#include <cstdint>

// Where the tokenizer stands between two tokens.
struct PlainPosition {
    std::int64_t Line;
    char* Out;        // where the next cell goes
    bool AfterCR;     // the last byte was a CR
    bool AfterToken;  // false before the first token and after a ',', where a ',' is an empty token
};

// The tokenizer's rule over 64 bytes at a time, for stretches that hold only
// short plain integers, blanks and separating commas: the bytes are
// classified at once, and the tokens between separators are read side by
// side; where each token has one separator, a few kilobytes of them at once.
namespace PlainBlocks {

// How many bytes from where it stands Convert may read.
constexpr std::ptrdiff_t kReach = 64 + 18;

// Converts from P while the blocks are plain, and returns where it stopped,
// At updated to there: before a quote, an empty token, a token that is not a
// short integer or is longer than a block, or where fewer than kReach bytes
// are left before Last. What it stops at is for the byte rule to read.
const char* Convert(const char* P, const char* Last, PlainPosition& At);

// The same with AVX2, which the processor must have.
const char* ConvertAvx2(const char* P, const char* Last, PlainPosition& At);

bool HasAvx2();

}  // namespace PlainBlocks
