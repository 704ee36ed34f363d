/*
 * Converts a chunk of table text out of turn, and marks it unusable where its start rules that out
 * or an error arises.
 */
#include "SpeculativeChunk.h"

#include "SysUtils.h"

void SpeculativeChunk::Convert(const AnsiString& FileName, bool ReadShortTokens) {
    Cells.Clear();
    const char* First = Input.Bytes.get();
    const char* Last = First + Input.Length;
    const char* Lead = First;
    while (Lead != Last && IsControlOrSpace(*Lead) && *Lead != '\0') ++Lead;
    Usable = Input.AtLineStart && *First != '\n' && (Lead == Last || *Lead != ',');
    if (!Usable) return;
    // Lines count from 0 within the chunk.
    End.emplace(Cells, FileName, 0, false, ReadShortTokens);
    try {
        End->Feed(First, Last);
    } catch (...) {
        Usable = false;  // the conversion in sequence raises it, with its true line
    }
}
