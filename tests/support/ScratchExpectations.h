#pragma once

#include "RawDataFile.h"
#include "ScratchLayout.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The bytes "TEMP.DAT" must hold for Values.
inline std::string ScratchBytes(const std::vector<std::int32_t>& Values) {
    std::string Bytes(Values.size() * ScratchLayout::kCellSize, '\0');
    for (std::size_t I = 0; I < Values.size(); ++I) {
        ScratchLayout::EncodeCell(Values[I], Bytes.data() + I * ScratchLayout::kCellSize);
    }
    return Bytes;
}

// A "TEMP.DAT" left by an earlier, larger conversion, which a new one writes
// over: none of its bytes may remain past the new cells, nor be read as cells.
inline void WriteOlderScratchFile() {
    WorkingDirectory::Write("TEMP.DAT", std::string(256 * 1024, '\x5A'));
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
