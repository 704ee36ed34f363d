#include "ChunkAhead.h"

void ChunkAhead::Convert(const AnsiString& FileName, FastReader Reader) {
    Cells.Clear();
    End.reset();
    const char* First = Input.Bytes.get();
    const char* Last = First + Input.Length;
    const char* Lead = First;
    while (Lead != Last && TokenBytes::IsBlank(*Lead)) ++Lead;
    // The chunk's first token fixes the state: before it, a comma would read
    // differently after a token, and blanks alone would carry the true state on.
    // Line ends before it read as in the true state, which is told whether a
    // CR came just before.
    if (!Input.AtLineStart || Lead == Last || *Lead == ',') return;
    ValueTokenizer Piece(Cells, FileName, 0, Input.AfterCR, Reader);
    try {
        Piece.Feed(First, Last);
        End = Piece.Now();
    } catch (...) {
        // The conversion in sequence raises it, with its true line.
    }
}
