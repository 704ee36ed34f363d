#pragma once

#include "AnsiString.h"
#include "ConversionPath.h"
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
    // FirstLine is the line number of the first byte fed; AfterCR tells that the
    // byte before it was a CR, so that a leading LF completes that line end.
    // Path chooses how plain stretches are read; results are the same.
    ValueTokenizer(CellBuffer& Cells, AnsiString FileName, std::int64_t FirstLine, bool AfterCR,
                   ConversionPath Path = FastestPath());

    // Converts First..Last. Cells must have room for one cell per byte fed,
    // and one more for a token that an earlier piece left open.
    void Feed(const char* First, const char* Last);

    // The end of the body: converts a token left open by the last piece, for
    // which Cells must have room.
    void Finish();

    // The number of the line that the next byte would be on.
    std::int64_t Line() const { return FLine; }

    // True between tokens, where a piece converted by another tokenizer may
    // take over.
    bool BetweenTokens() const { return FState == State::BeforeToken || FState == State::AfterToken; }

    // Carries on after a piece that Piece converted, fed from line 0 and
    // started between tokens where this one stands. The piece must not begin
    // with a LF, nor with blanks and a comma: those read differently after a
    // CR, and before and after a token.
    void ContinueAfter(const ValueTokenizer& Piece);

private:
    enum class State : std::uint8_t {
        BeforeToken,  // blanks; a ',' is an empty token
        AfterToken,   // blanks; a ',' separates
        Unquoted,     // inside a run that reached the end of the last piece
        Quoted,       // inside quotes
        QuoteInQuoted // a '"' inside quotes: closing, or the first of a pair
    };

    const char* SkipPlain(const char* P, const char* Last);
    const char* ContinueUnquoted(const char* P, const char* Last);
    const char* ContinueQuoted(const char* P, const char* Last);
    void StartToken();
    void EmitToken();
    [[noreturn]] void ThrowInvalid(const TokenValue& Token) const;

    CellBuffer& FCells;
    AnsiString FFileName;
    TokenValue FToken;
    std::int64_t FLine;
    std::int64_t FTokenLine = 0;
    State FState = State::BeforeToken;
    bool FAfterCR;
    ConversionPath FPath;
};
