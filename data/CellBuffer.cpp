#include "CellBuffer.h"

#include "FileStream.h"

void CellBuffer::FlushTo(TFileStream& Stream) {
    const char* Begin = FData.get();
    char* End = FEnd;
    FEnd = FData.get();  // emptied even when the write fails, so it is not retried
    if (End != Begin) Stream.Write(Begin, End - Begin);
}
