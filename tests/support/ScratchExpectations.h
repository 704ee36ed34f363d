#pragma once

#include "CellBytes.h"
#include "MandatoryLock.h"
#include "RawDataFile.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The file's byte order, pinned once: the expectations built with
// ScratchBytes rest on it.
static_assert(ScratchBytes({1, -2, 0x12345678, -2147483647 - 1}) ==
              std::string_view("\x01\x00\x00\x00"
                               "\xFE\xFF\xFF\xFF"
                               "\x78\x56\x34\x12"
                               "\x00\x00\x00\x80",
                               16));

// A "TEMP.DAT" left by an earlier, larger conversion, which a new one writes
// over: none of its bytes may remain past the new cells, nor be read as cells.
inline std::string OlderScratchBytes(std::size_t Size = 256 * 1024) { return std::string(Size, '\x5A'); }

inline void WriteOlderScratchFile() {
    WorkingDirectory::Write("TEMP.DAT", OlderScratchBytes());
}

// "TEMP.DAT" holds Expected while an instance holds it, where the system
// lets it be read then; the caller reads it again once the instance ends.
inline void ExpectHeldScratchBytes(std::string_view Expected) {
    if (!kLockIsMandatory) {
        EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), Expected);
    }
}

// Every cell in range, and one step outside each edge, against the values in
// the order the body holds them.
inline void ExpectCells(TRawDataFile& Data, const std::vector<std::int32_t>& Values) {
    for (std::int32_t Row = -1; Row <= Data.DataCount(); ++Row) {
        for (std::int32_t Col = -1; Col <= Data.FieldCount(); ++Col) {
            std::int32_t Expected = TRawDataFile::kMissingCell;
            const bool InRange = Row >= 0 && Row < Data.DataCount() && Col >= 0 && Col < Data.FieldCount();
            const auto Index = static_cast<std::size_t>(std::int64_t{Row} * Data.FieldCount() + Col);
            if (InRange && Index < Values.size()) Expected = Values[Index];
            EXPECT_EQ(Data.GetData(Row, Col), Expected) << "row " << Row << ", col " << Col;
        }
    }
}
