#include "CellBuffer.h"

#include "Exceptions.h"
#include "FileStream.h"

#include <sys/uio.h>
#include <vector>

void CellBuffer::FlushTo(TFileStream& Stream, std::span<CellBuffer* const> Buffers) {
    std::vector<iovec> Pieces;
    Pieces.reserve(Buffers.size());
    for (CellBuffer* Each : Buffers) {
        if (Each->Size() != 0) Pieces.push_back(iovec{Each->FData.get(), Each->Size()});
        Each->Clear();  // emptied even when the write fails, so it is not retried
    }
    if (Pieces.empty()) return;
    try {
        Stream.Write(Pieces.data(), static_cast<int>(Pieces.size()));
    } catch (const EWriteError&) {
        // A write cut short can end inside a cell: keep only the whole ones.
        const std::int64_t Written = Stream.Position();
        const std::int64_t Whole = Written - Written % ScratchLayout::kCellSize;
        Stream.Size(Whole);
        Stream.Position(Whole);
        throw;
    }
}
