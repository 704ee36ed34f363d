#pragma once

#include "SysUtils.h"

#include <array>
#include <cstdint>

// What stands between two tokens: the classes of bytes the tokenizer's rule
// tells apart, one separator taken by that rule, and the fast readers that
// read on from there.

// Where the tokenizer stands between two tokens, as a fast reader takes it
// on and hands it back.
struct BetweenTokens {
    std::int64_t Line;
    char* Out;        // where the next cell goes
    bool AfterCR;     // the last byte was a CR
    bool AfterToken;  // false before the first token and after a ',', where a ',' is an empty token
};

// Reads on from P by the tokenizer's rule for as long as it can, writing a
// cell for each token to At.Out, and returns where it stopped, At updated to
// there. It stops only between tokens, before anything it leaves to the
// rule; it reads no byte from Last on.
using FastReader = const char* (*)(const char* P, const char* Last, BetweenTokens& At);

// The classes of bytes the tokenizer's rule tells apart.
namespace TokenBytes {

enum Class : std::uint8_t { kText, kBlank, kCR, kLF, kComma, kQuote };

// A blank between tokens: codes 1 to 32, line ends included. NUL is text
// (a token holding it is not a value), though a token's trim removes it.
constexpr bool IsBlank(char Ch) { return Ch != '\0' && IsControlOrSpace(Ch); }

constexpr std::array<Class, 256> kClasses = [] {
    std::array<Class, 256> Classes{};
    for (int Ch = 0; Ch < 256; ++Ch) {
        if (IsBlank(static_cast<char>(Ch))) Classes[Ch] = kBlank;
    }
    Classes['\r'] = kCR;
    Classes['\n'] = kLF;
    Classes[','] = kComma;
    Classes['"'] = kQuote;
    return Classes;
}();

inline Class Of(char Ch) { return kClasses[static_cast<unsigned char>(Ch)]; }

// A byte that ends an unquoted token: a blank (line ends included) or a comma.
inline bool EndsUnquoted(char Ch) {
    const Class Byte = Of(Ch);
    return Byte != kText && Byte != kQuote;
}

// One byte between tokens: a blank, a line end or a separating comma moves At
// past it; anything else (text, a quote, a comma where a token should begin)
// is false and leaves At as it was.
inline bool TakeSeparator(char Ch, BetweenTokens& At) {
    switch (Of(Ch)) {
    case kBlank:
        At.AfterCR = false;
        return true;
    case kCR:
        ++At.Line;
        At.AfterCR = true;
        return true;
    case kLF:
        At.Line += !At.AfterCR;
        At.AfterCR = false;
        return true;
    case kComma:
        if (!At.AfterToken) return false;
        At.AfterToken = false;
        At.AfterCR = false;
        return true;
    case kText:
    case kQuote:
        break;
    }
    return false;
}

}  // namespace TokenBytes
