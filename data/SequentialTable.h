#pragma once

#include "AnsiString.h"
#include "FieldCounter.h"
#include "TokenBytes.h"
#include "ValueTokenizer.h"

#include <cstdint>
#include <optional>

class CellBuffer;

// The whole table by the rule, fed its bytes in input order in pieces of any
// size: the header line gives the field count, the bytes after its line end
// are the body, whose values go to Cells, and every line after the header's
// is a row.
class SequentialTable {
public:
    // Reader, where given, reads what it can of the body between tokens.
    SequentialTable(CellBuffer& Cells, AnsiString FileName, FastReader Reader);

    // Converts First..Last. Cells must have room for one cell per byte fed,
    // and one more for a token that an earlier piece left open.
    void Feed(const char* First, const char* Last);

    // True once the header's line end is read.
    bool InBody() const { return FBody.has_value(); }

    // True in the body between tokens, where a piece converted by another
    // tokenizer may take over.
    bool IsBetweenTokens() const { return FBody && FBody->IsBetweenTokens(); }

    // Carries on after such a piece (ValueTokenizer::ContinueAfter), which
    // ended on LastByte.
    void ContinueAfter(const ValueTokenizer::Continuation& Piece, char LastByte);

    // Ends the table where its bytes end: converts a token left open, for
    // which Cells must have room.
    void Finish();

    // Raises EConvertError once either count is past what it may be, so
    // that endless input ends as soon as that is read.
    void CheckCounts() const;

    // The counts once the table is finished.
    std::int32_t DataCount() const;
    std::int32_t FieldCount() const;

private:
    CellBuffer& FCells;
    AnsiString FFileName;
    FastReader FReader;
    FieldCounter FHeader;
    std::optional<ValueTokenizer> FBody;  // set once the header's line end is read
    char FLastByte = 0;
};
