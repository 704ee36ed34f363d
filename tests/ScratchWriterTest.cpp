// The scratch writer writes cells in the order they come, from its front
// buffer and from buffers handed over whole, and sets room aside in the file
// ahead of its writes. When it finishes, the file holds what it held before,
// written over by the cells, and none of the room set aside past them.

#include "ScratchFile.h"
#include "ScratchExpectations.h"
#include "ScratchLayout.h"
#include "ScratchWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The values the tests write, the I-th of them first.
std::int32_t NthValue(std::int32_t I) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(I) * 7919u - 5u); }

std::vector<std::int32_t> FirstValues(std::int32_t Count) {
    std::vector<std::int32_t> Values;
    for (std::int32_t I = 0; I < Count; ++I) Values.push_back(NthValue(I));
    return Values;
}

struct ScratchCase {
    const char* Name;
    std::size_t OldBytes;  // of an earlier file, 0xAB each
    std::int32_t Cells;
    std::size_t BufferBytes;
};

const ScratchCase kScratchCases[] = {
    {"FewCellsInANewFile", 0, 6, 1024},
    // 3 MiB in buffers of 64 KiB: written on the writer's thread, in rooms
    // of 1 MiB and more.
    {"ManyCellsInAFreshFile", 0, 3 << 18, 64 << 10},
    {"AnOlderLongerFileKeepsItsTail", 5 << 20, 3 << 18, 64 << 10},
    {"AnOlderShorterFileIsWrittenPast", 1000, 3 << 18, 64 << 10},
    // Buffers of an odd size a little over 1 MiB, larger than one write takes:
    // each is written in steps, and a step ends inside a buffer.
    {"BuffersLargerThanAWrite", 0, 3 << 18, (1 << 20) + 3084},
    {"BuffersLargerThanAWriteOverAnOlderLongerFile", 5 << 20, 3 << 18, (1 << 20) + 3084},
};

class ScratchRoom : public testing::TestWithParam<ScratchCase> {};

TEST_P(ScratchRoom, TheFileEndsAfterTheCellsOrTheOlderBytes) {
    const ScratchCase& Case = GetParam();
    WorkingDirectory Directory;
    {
        ScratchFile Scratch("TEMP.DAT", ReleaseBy::Thread);
        std::string Older(Case.OldBytes, '\xAB');
        WritePart Part{Older.data(), Older.size()};
        Scratch.WriteBuffer(&Part, 1);
        Scratch.Position(0);
        ScratchWriter Writer(Scratch, Case.BufferBytes);
        for (std::int32_t I = 0; I < Case.Cells; ++I) {
            Writer.MakeRoom(ScratchLayout::kCellSize);
            Writer.Front().Append(NthValue(I));
        }
        Writer.Finish();
    }
    std::string Expected = ScratchBytes(FirstValues(Case.Cells));
    if (Case.OldBytes > Expected.size()) Expected.append(Case.OldBytes - Expected.size(), '\xAB');
    const std::string Actual = WorkingDirectory::Read("TEMP.DAT");
    ASSERT_EQ(Actual.size(), Expected.size());
    EXPECT_TRUE(Actual == Expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ScratchRoom, testing::ValuesIn(kScratchCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Cells in the front buffer and in whole buffers of every size up to full,
// more of them than may wait at once: each lands after the ones handed over
// before it, and each whole buffer comes back empty, ready to fill again.
TEST(ScratchOrder, FrontCellsAndWholeBuffersLandInTheOrderHandedOver) {
    constexpr std::size_t kBufferBytes = 64 << 10;
    constexpr std::size_t kWholeCells = kBufferBytes / ScratchLayout::kCellSize;
    WorkingDirectory Directory;
    std::mt19937 Random(20261223);
    std::int32_t Next = 0;
    {
        ScratchFile Scratch("TEMP.DAT", ReleaseBy::Thread);
        ScratchWriter Writer(Scratch, kBufferBytes);
        CellBuffer Whole(kBufferBytes);
        for (int Round = 0; Round < 400; ++Round) {
            const auto FrontCells = std::uniform_int_distribution<int>(0, 3)(Random) == 0
                                        ? std::uniform_int_distribution<int>(1, 300)(Random) : 0;
            for (int I = 0; I < FrontCells; ++I, ++Next) {
                Writer.MakeRoom(ScratchLayout::kCellSize);
                Writer.Front().Append(NthValue(Next));
            }
            const auto WholeCells = Round % 50 == 0 ? kWholeCells
                                                    : std::uniform_int_distribution<std::size_t>(0, 2000)(Random);
            for (std::size_t I = 0; I < WholeCells; ++I, ++Next) {
                Whole.Append(NthValue(Next));
            }
            Writer.HandOver(Whole);
            ASSERT_EQ(Whole.Size(), 0u) << "round " << Round;
            ASSERT_EQ(Whole.Room(), kBufferBytes) << "round " << Round;
        }
        Writer.Finish();
    }
    const std::string Expected = ScratchBytes(FirstValues(Next));
    const std::string Actual = WorkingDirectory::Read("TEMP.DAT");
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t At = 0; At < Expected.size(); At += ScratchLayout::kCellSize) {
        ASSERT_EQ(ScratchLayout::DecodeCell(Actual.data() + At), ScratchLayout::DecodeCell(Expected.data() + At))
            << "cell " << At / ScratchLayout::kCellSize;
    }
}

}  // namespace
