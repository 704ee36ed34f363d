// A run cut short by Ctrl+C, or ended from outside, leaves TEMP.DAT as it
// was or holding the new values so far, and no other file in the folder.
// (Wine delivers no Ctrl+Break by GenerateConsoleCtrlEvent; the tool's
// handler takes it as it takes Ctrl+C.)

#include "OwnConsole.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace ToolRun;

constexpr DWORD kInterrupted = 0xC000013A;  // STATUS_CONTROL_C_EXIT
constexpr DWORD kEnded = 99;
constexpr int kRows = 2'000'000;

std::int64_t SizeOf(const std::wstring& Name) {
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    if (!::GetFileAttributesExW(Name.c_str(), GetFileExInfoStandard, &Data)) return -1;
    return (static_cast<std::int64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow;
}

struct CutCase {
    const char* Name;
    bool ByCtrlC;  // else ended by TerminateProcess
};

class InterruptTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(InterruptTest, LeavesTheEarlierCellsOrTheNewOnesSoFar) {
    ASSERT_TRUE(HaveOwnConsole());
    const OwnFolder Work, Streams;
    WriteBytes(Work / L"TEST.TXT", "a\r\n-7\r\n-8\r\n");
    ASSERT_EQ(RunTool(Work.Path(), {}, Streams.Path()).ExitCode, 0u);
    const std::wstring Scratch = Work / L"TEMP.DAT";
    const std::string Earlier = ReadBytes(Scratch);
    ASSERT_EQ(Earlier.size(), 8u);

    std::string Table = "a\r\n", Cells;
    for (std::int32_t Row = 0; Row < kRows; ++Row) {
        Table += std::to_string(Row) + "\r\n";
        Cells.append(reinterpret_cast<const char*>(&Row), sizeof Row);  // x86-64 is little-endian
    }
    WriteBytes(Work / L"TEST.TXT", Table);

    const HANDLE Output = CreateOutput(Streams / L"stdout"), Errors = CreateOutput(Streams / L"stderr");
    const PROCESS_INFORMATION Started = StartTool(Work.Path(), {}, Output, Errors);
    ::CloseHandle(Output);
    ::CloseHandle(Errors);
    ASSERT_NE(Started.hProcess, nullptr);
    // Cut once the run writes new cells, or when it has ended first.
    for (;;) {
        const std::int64_t Size = SizeOf(Scratch);
        if (::WaitForSingleObject(Started.hProcess, 0) != WAIT_TIMEOUT || (Size > 0 && Size != 8)) break;
        ::Sleep(1);
    }
    if (GetParam().ByCtrlC) {
        ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    } else {
        ::TerminateProcess(Started.hProcess, kEnded);
    }
    const DWORD ExitCode = WaitForExit(Started.hProcess);
    EXPECT_TRUE(ExitCode == (GetParam().ByCtrlC ? kInterrupted : kEnded) || ExitCode == 0) << std::hex << ExitCode;

    const std::string Left = ReadBytes(Scratch);
    const bool AsItWas = Left == Earlier;
    const bool NewSoFar = Left.size() % 4 == 0 && Left == Cells.substr(0, Left.size());
    EXPECT_TRUE(AsItWas || NewSoFar) << Left.size() << " bytes";
    EXPECT_EQ(Entries(Work.Path()), (std::set<std::wstring>{L"TEMP.DAT", L"TEST.TXT"}));
    // Let a later run have the table anew: nothing held it.
    EXPECT_EQ(RunTool(Work.Path(), {}, Streams.Path()).ExitCode, 0u);
    EXPECT_EQ(ReadBytes(Scratch), Cells);
}

INSTANTIATE_TEST_SUITE_P(Cuts, InterruptTest,
                         ::testing::Values(CutCase{"CtrlC", true}, CutCase{"ProcessEnded", false}),
                         [](const ::testing::TestParamInfo<CutCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
