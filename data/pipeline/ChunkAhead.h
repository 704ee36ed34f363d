#pragma once

#include "AnsiString.h"
#include "CellBuffer.h"
#include "ChunkSource.h"
#include "ValueTokenizer.h"

#include <atomic>
#include <optional>

// A chunk of the body read and converted on its own, on a worker thread, as if
// it began between tokens at line 0, after the line end before it. Its cells count only if, in input order,
// the table really stands between tokens where it begins; otherwise the
// chunk is converted again in sequence.
struct ChunkAhead {
    explicit ChunkAhead(std::size_t Capacity)
        : Input(Capacity), Cells(ScratchLayout::kCellSize * Capacity) {}

    // Run on a worker: End is set where the cells and the state they end in
    // can stand.
    void Convert(const AnsiString& FileName, FastReader Reader);

    InputChunk Input;
    CellBuffer Cells;
    std::optional<ValueTokenizer::Continuation> End;
    std::atomic<bool> Done{false};
};
