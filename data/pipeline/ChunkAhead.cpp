#include "ChunkAhead.h"

void ChunkAhead::Convert(const AnsiString& FileName, FastReader Reader) {
    Cells.Clear();
    End.reset();
    const char* First = Input.Bytes.get();
    const char* Last = First + Input.Length;
    const char* Lead = First;
    while (Lead != Last && TokenBytes::IsBlank(*Lead)) ++Lead;
    // The chunk's first token fixes the state: before it, a comma or a LF would
    // read differently in the true state, and blanks alone would carry it on.
    if (!Input.AtLineStart || Lead == Last || *First == '\n' || *Lead == ',') return;
    ValueTokenizer Piece(Cells, FileName, 0, false, Reader);
    try {
        Piece.Feed(First, Last);
        End = Piece.Now();
    } catch (...) {
        // The conversion in sequence raises it, with its true line.
    }
}
