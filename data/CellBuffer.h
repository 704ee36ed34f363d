#pragma once

#include "ScratchLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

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
    std::size_t Capacity() const { return static_cast<std::size_t>(FLimit - FData.get()); }
    const char* Data() const { return FData.get(); }
    char* Data() { return FData.get(); }

    void Clear() { FEnd = FData.get(); }

    // Exchanges the contents of two buffers of the same capacity.
    void Swap(CellBuffer& Other) {
        std::swap(FData, Other.FData);
        std::swap(FEnd, Other.FEnd);
        std::swap(FLimit, Other.FLimit);
    }

private:
    std::unique_ptr<char[]> FData;
    char* FEnd;
    char* FLimit;
};
