// The runtime's handles and threads on Windows: positioned reads from
// several threads at once on one synchronous handle each read their own
// bytes, a small-stack thread reserves only the stack it asks for, and the
// processors counted are those of the process's affinity.

#include "ToolRun.h"

#include "Handles.h"
#include "Processors.h"
#include "SmallStackThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ToolRun;

// The byte at Position of the file below: no two positions of one 4 KiB
// stretch alike, nor two stretches.
char ByteAt(std::int64_t Position) { return static_cast<char>((Position * 7 + Position / 4093) & 0xFF); }

TEST(PositionedReadTest, ThreadsOnOneHandleEachReadTheirOwnBytes) {
    constexpr std::int64_t kBytes = 4 << 20;
    constexpr int kThreads = 8, kReads = 400;
    constexpr std::size_t kLength = 3001;  // reads that straddle stretches
    const OwnFolder Work;
    std::string Bytes(kBytes, '\0');
    for (std::int64_t Position = 0; Position < kBytes; ++Position) Bytes[Position] = ByteAt(Position);
    WriteBytes(Work / L"TEST.TXT", Bytes);
    const int Handle = OpenFile(NarrowOf(Work / L"TEST.TXT").c_str(), OpenMode::Read);
    ASSERT_GE(Handle, 0);

    std::vector<int> Wrong(kThreads, 0);
    std::vector<std::thread> Readers;
    for (int Each = 0; Each < kThreads; ++Each) {
        Readers.emplace_back([&, Each] {
            std::string Buffer(kLength, '\0');
            for (int Read = 0; Read < kReads; ++Read) {
                const std::int64_t Position = (static_cast<std::int64_t>(Each) * 7919 + Read * 104729) % (kBytes - kLength);
                if (ReadAt(Handle, Buffer.data(), kLength, Position) != static_cast<std::int64_t>(kLength) ||
                    Buffer != Bytes.substr(static_cast<std::size_t>(Position), kLength)) {
                    ++Wrong[Each];
                }
            }
        });
    }
    for (std::thread& Reader : Readers) Reader.join();
    CloseHandle(Handle);
    EXPECT_EQ(Wrong, std::vector<int>(kThreads, 0));
}

// Where the thread's stack ends and begins.
struct StackSpan {
    ULONG_PTR Low = 0, High = 0;
};

void* MeasureStack(void* Span) {
    auto* Measured = static_cast<StackSpan*>(Span);
    ::GetCurrentThreadStackLimits(&Measured->Low, &Measured->High);
    return nullptr;
}

// Windows reserves the stack asked for, in steps of 64 KiB; wine reserves
// 1 MiB at least for any thread, still less than a thread of the program's
// default stack, which the size given as the first commit only would keep.
TEST(SmallStackThreadTest, ReservesLessThanTheDefaultStack) {
    constexpr std::size_t kAsked = 128 * 1024;
    StackSpan Small, Default;
    SmallStackThread Thread;
    ASSERT_TRUE(Thread.Start(kAsked, MeasureStack, &Small));
    Thread.Join();
    std::thread([&Default] { MeasureStack(&Default); }).join();
    EXPECT_LT(Small.High - Small.Low, Default.High - Default.Low);
    EXPECT_LE(Small.High - Small.Low, std::max<ULONG_PTR>(kAsked, 1 << 20));
}

TEST(UsableProcessorsTest, CountsThoseOfTheAffinityMask) {
    DWORD_PTR Process = 0, System = 0;
    ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &Process, &System));
    const DWORD_PTR Lowest = Process & (~Process + 1);
    ASSERT_TRUE(::SetProcessAffinityMask(::GetCurrentProcess(), Lowest));
    const unsigned OnOne = UsableProcessors();
    ::SetProcessAffinityMask(::GetCurrentProcess(), Process);
    EXPECT_EQ(OnOne, 1u);
    EXPECT_EQ(UsableProcessors(), static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(Process))));
}

}  // namespace
