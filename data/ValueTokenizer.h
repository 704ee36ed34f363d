#pragma once

#include "AnsiString.h"
#include "TokenBytes.h"
#include "TokenValue.h"

#include <cstdint>

class CellBuffer;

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
    // line 0 and started between tokens where this one stands, told whether
    // the byte before it was a CR. The piece must not begin with blanks and
    // a comma: those read differently before and after a token.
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
