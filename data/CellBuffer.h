#pragma once

#include "ScratchLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

class TFileStream;

// Encoded cells waiting to be written to the scratch file in one large write.
// Append does not check for room: whoever feeds it makes sure of Room() first.
class CellBuffer {
public:
    // Memory is left uninitialised, so that pages never filled are never touched.
    explicit CellBuffer(std::size_t CapacityBytes)
        : FData(new char[CapacityBytes]), FEnd(FData.get()),
          FLimit(FData.get() + CapacityBytes) {}

    void Append(std::int32_t Value) {
        ScratchLayout::EncodeCell(Value, FEnd);
        FEnd += ScratchLayout::kCellSize;
    }

    // Direct filling for hot loops: write cells from End(), then Commit the new end.
    char* End() { return FEnd; }
    void Commit(char* NewEnd) { FEnd = NewEnd; }

    std::size_t Size() const { return static_cast<std::size_t>(FEnd - FData.get()); }
    std::size_t Room() const { return static_cast<std::size_t>(FLimit - FEnd); }
    const char* Data() const { return FData.get(); }

    void Clear() { FEnd = FData.get(); }

    // Appends all of Other's cells; Room() must hold them.
    void Append(const CellBuffer& Other) {
        std::memcpy(FEnd, Other.Data(), Other.Size());
        FEnd += Other.Size();
    }

    // Exchanges the contents of two buffers of the same capacity.
    void Swap(CellBuffer& Other) {
        std::swap(FData, Other.FData);
        std::swap(FEnd, Other.FEnd);
        std::swap(FLimit, Other.FLimit);
    }

    // Writes what is held at the stream's position and empties the buffer.
    void FlushTo(TFileStream& Stream);

private:
    std::unique_ptr<char[]> FData;
    char* FEnd;
    char* FLimit;
};
