#include "CellBuffer.h"

#include "Exceptions.h"
#include "FileStream.h"

void CellBuffer::FlushTo(TFileStream& Stream) {
    const char* Begin = FData.get();
    char* End = FEnd;
    FEnd = FData.get();  // emptied even when the write fails, so it is not retried
    if (End == Begin) return;
    try {
        Stream.Write(Begin, End - Begin);
    } catch (const EWriteError&) {
        // A write cut short can end inside a cell: keep only the whole ones.
        const std::int64_t Written = Stream.Position();
        const std::int64_t Whole = Written - Written % ScratchLayout::kCellSize;
        Stream.Size(Whole);
        Stream.Position(Whole);
        throw;
    }
}
