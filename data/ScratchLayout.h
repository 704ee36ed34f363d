#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// "TEMP.DAT": a headerless matrix of little-endian signed 32-bit values, the
// k-th value of the table's body at byte offset 4 * k.
namespace ScratchLayout {

constexpr std::int64_t kCellSize = 4;

// What a read answers for a cell it cannot deliver.
constexpr std::int32_t kMissingCell = static_cast<std::int32_t>(0x80000001u);

// Past the largest file any file system holds; still clear of overflow when
// a read's length is added.
constexpr std::int64_t kBeyondAnyFile = std::int64_t{1} << 62;

// Byte offset of a cell for non-negative arguments, in unsigned 64-bit
// arithmetic (which 4 x (2^31 - 1)^2 still fits), so that large tables do
// not wrap; offsets past any file read as such.
constexpr std::int64_t CellOffset(std::int32_t FieldCount, std::int32_t Row, std::int32_t Col) {
    const std::uint64_t Offset = static_cast<std::uint64_t>(kCellSize) * static_cast<std::uint64_t>(FieldCount) *
                                     static_cast<std::uint64_t>(Row) +
                                 static_cast<std::uint64_t>(kCellSize) * static_cast<std::uint64_t>(Col);
    return Offset < static_cast<std::uint64_t>(kBeyondAnyFile) ? static_cast<std::int64_t>(Offset) : kBeyondAnyFile;
}

inline std::uint32_t ToLittleEndian(std::uint32_t Value) {
    if constexpr (std::endian::native == std::endian::big) {
        Value = (Value >> 24) | ((Value >> 8) & 0xFF00u) | ((Value << 8) & 0xFF0000u) | (Value << 24);
    }
    return Value;
}

inline void EncodeCell(std::int32_t Value, char* Out) {
    const std::uint32_t Bits = ToLittleEndian(static_cast<std::uint32_t>(Value));
    std::memcpy(Out, &Bits, sizeof Bits);
}

inline std::int32_t DecodeCell(const char* In) {
    std::uint32_t Bits;
    std::memcpy(&Bits, In, sizeof Bits);
    return static_cast<std::int32_t>(ToLittleEndian(Bits));
}

// The cell whose first Available bytes (fewer than a cell's at the end of a
// file) are at In; the missing cell's bytes stand in for the rest.
inline std::int32_t DecodeAvailable(const char* In, std::int64_t Available) {
    char Bytes[kCellSize];
    EncodeCell(kMissingCell, Bytes);
    if (Available > 0) std::memcpy(Bytes, In, static_cast<std::size_t>(Available < kCellSize ? Available : kCellSize));
    return DecodeCell(Bytes);
}

}  // namespace ScratchLayout
