#pragma once

#include "AnsiString.h"
#include "SysUtils.h"
#include "TokenValue.h"

#include <array>
#include <cstdint>

class CellBuffer;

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

// Splits the body of a table into value tokens and converts each one, fed
// the body's bytes in pieces of any size. The rule:
// - characters of code 1 to 32 are blanks; line ends (CR LF, LF, CR) are blanks too;
// - a token is a run of characters that are neither blank nor ',', or text in
//   double quotes where "" stands for one quote; a quoted token ends at its
//   closing quote, and what follows starts the next token;
// - after a token, blanks are skipped, then one ',' and the blanks after it;
// - a ',' where a token should begin stands for an empty token.
// Each token is trimmed and read as an integer; the first one that is not an
// integer raises EConvertError naming its text and the line it starts on.
class ValueTokenizer {
public:
    enum class Where : std::uint8_t {
        BeforeToken,   // blanks; a ',' is an empty token
        AfterToken,    // blanks; a ',' separates
        Unquoted,      // inside a run that reached the end of the last piece
        Quoted,        // inside quotes
        QuoteInQuoted  // a '"' inside quotes: closing, or the first of a pair
    };

    // What the tokenizer carries from one piece of the body to the next.
    struct Continuation {
        TokenValue Token;  // a token left open
        std::int64_t Line;
        std::int64_t TokenLine = 0;  // where the open token starts
        Where At = Where::BeforeToken;
        bool AfterCR;
    };

    // FirstLine is the line number of the first byte fed; AfterCR tells that the
    // byte before it was a CR, so that a leading LF completes that line end.
    // Reader, where given, reads what it can between tokens before the rule does.
    ValueTokenizer(CellBuffer& Cells, AnsiString FileName, std::int64_t FirstLine, bool AfterCR,
                   FastReader Reader = nullptr);

    // Converts First..Last. Cells must have room for one cell per byte fed,
    // and one more for a token that a previous piece left open.
    void Feed(const char* First, const char* Last);

    // Finishes the body where its bytes end: converts a token left open by the
    // last piece, for which Cells must have room.
    void Finish();

    // The number of the line that the next byte would be on.
    std::int64_t Line() const { return FNow.Line; }

    // True between tokens, where a piece converted by another tokenizer may
    // take over.
    bool IsBetweenTokens() const { return FNow.At == Where::BeforeToken || FNow.At == Where::AfterToken; }

    // Where the tokenizer stands after the pieces fed.
    const Continuation& Now() const { return FNow; }

    // Carries on after a piece that another tokenizer converted, fed from
    // line 0 and started between tokens where this one stands. The piece must
    // not begin with a LF, nor with blanks and a comma: those read
    // differently after a CR, and before and after a token.
    void ContinueAfter(const Continuation& Piece);

private:
    const char* SkipSeparators(const char* P, const char* Last);
    const char* ContinueUnquoted(const char* P, const char* Last);
    const char* ContinueQuoted(const char* P, const char* Last);
    void StartToken();
    void EmitToken();
    [[noreturn]] void ThrowInvalid() const;

    CellBuffer& FCells;
    AnsiString FFileName;
    FastReader FReader;
    Continuation FNow;
};
