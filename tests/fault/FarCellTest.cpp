// Cells whose byte offset in "TEMP.DAT" passes 2^31, which 32-bit offset
// arithmetic would wrap to a negative position.

#include "MandatoryLock.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "ScratchLayout.h"
#include "TableWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(CellOffset, PassesTwoGibibytesWithoutWrapping) {
    EXPECT_EQ(ScratchLayout::CellOffset(1'000'000, 1'000, 0), 4'000'000'000);
    EXPECT_EQ(ScratchLayout::CellOffset(1'000'000, 1'000, 999'999), 4'003'999'996);
    EXPECT_EQ(ScratchLayout::CellOffset(2'147'483'647, 1, 2'147'483'646), 17'179'869'172);
}

// The last cell of a table of 2^31 - 1 rows and fields lies near 2^64 bytes,
// past what a 64-bit offset holds: the offset must not wrap round, only stay
// beyond any file, so that the cell reads as missing.
TEST(CellOffset, OfTheLargestTableStaysBeyondAnyFile) {
    constexpr std::int32_t kMost = 2'147'483'647;
    EXPECT_GE(ScratchLayout::CellOffset(kMost, kMost - 1, kMost - 1), std::int64_t{1} << 62);
    EXPECT_GE(ScratchLayout::CellOffset(kMost, (1 << 30) + 1, 0), std::int64_t{1} << 62);
}

// Cells written straight into a sparse "TEMP.DAT" far past 2^31 are read back
// at their places; the hole between them reads as zeros. Where the lock binds
// other handles, no other handle writes them.
TEST(FarCells, AreReadFromASparseScratchFile) {
    if (kLockIsMandatory) GTEST_SKIP() << "the instance's lock refuses other handles' writes";
    WorkingDirectory Directory;
    TableWriter("TEST.TXT").Repeat("f,", 1'000'000).Repeat("\n", 1'002);
    TRawDataFile Data("TEST.TXT");
    ASSERT_EQ(Data.FieldCount(), 1'000'000);
    ASSERT_EQ(Data.DataCount(), 1'001);

    {
        std::fstream Scratch("TEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(Scratch.is_open());
        const std::string First = ScratchBytes({12345});
        const std::string Last = ScratchBytes({678});
        ASSERT_TRUE(Scratch.seekp(4'000'000'000).write(First.data(), 4));
        ASSERT_TRUE(Scratch.seekp(4'003'999'996).write(Last.data(), 4));
        ASSERT_TRUE(Scratch.flush());
    }

    EXPECT_EQ(Data.GetData(1'000, 0), 12345);
    EXPECT_EQ(Data.GetData(1'000, 999'999), 678);
    EXPECT_EQ(Data.GetData(999, 999'999), 0);
    EXPECT_EQ(Data.GetData(1'001, 0), TRawDataFile::kMissingCell);
}

}  // namespace
