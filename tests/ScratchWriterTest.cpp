// The scratch writer sets room aside in the file ahead of its writes. When it
// finishes, the file holds what it held before, written over by the cells,
// and none of the room set aside past them.

#include "FileStream.h"
#include "ScratchLayout.h"
#include "ScratchWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct ScratchCase {
    const char* Name;
    std::size_t OldBytes;  // of an earlier file, 0xAB each
    std::int32_t Cells;
    std::size_t BufferBytes;
};

const ScratchCase kScratchCases[] = {
    {"FewCellsInAFreshFile", 0, 6, 1024},
    // 3 MiB in buffers of 64 KiB: written on the writer's thread, in rooms
    // of 1 MiB and more.
    {"ManyCellsInAFreshFile", 0, 3 << 18, 64 << 10},
    {"AnOlderLongerFileKeepsItsTail", 5 << 20, 3 << 18, 64 << 10},
    {"AnOlderShorterFileIsWrittenPast", 1000, 3 << 18, 64 << 10},
};

class ScratchRoom : public testing::TestWithParam<ScratchCase> {};

TEST_P(ScratchRoom, TheFileEndsAfterTheCellsOrTheOlderBytes) {
    const ScratchCase& Case = GetParam();
    WorkingDirectory Directory;
    WorkingDirectory::Write("TEMP.DAT", std::string(Case.OldBytes, '\xAB'));
    std::string Expected(Case.OldBytes, '\xAB');
    {
        TFileStream Scratch("TEMP.DAT", fmRewrite);
        ScratchWriter Writer(Scratch, Case.BufferBytes);
        for (std::int32_t I = 0; I < Case.Cells; ++I) {
            const auto Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(I) * 7919u - 5u);
            Writer.MakeRoom(ScratchLayout::kCellSize);
            Writer.Front().Append(Value);
            const std::size_t At = ScratchLayout::kCellSize * static_cast<std::size_t>(I);
            if (Expected.size() < At + ScratchLayout::kCellSize) Expected.resize(At + ScratchLayout::kCellSize);
            ScratchLayout::EncodeCell(Value, Expected.data() + At);
        }
        Writer.Finish();
    }
    const std::string Actual = WorkingDirectory::Read("TEMP.DAT");
    ASSERT_EQ(Actual.size(), Expected.size());
    EXPECT_TRUE(Actual == Expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ScratchRoom, testing::ValuesIn(kScratchCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
