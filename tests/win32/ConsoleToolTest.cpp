// The console tool on Windows: folder names outside ASCII and in no valid
// UTF-16, its messages in UTF-8 to a file and in UTF-16 to a console, its
// exit codes.

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ToolRun;

const std::string kUsageLead = "Usage: rawdatafile-report";

class ConsoleToolTest : public ::testing::Test {
protected:
    OwnFolder Work;   // the folders the tool works in
    OwnFolder Streams;  // its output
};

// The folder argument reaches the system in UTF-16: through the ANSI code
// page, neither ü nor 日本 would name the folder.
TEST_F(ConsoleToolTest, ConvertsInAFolderNamedOutsideAscii) {
    const std::wstring Folder = Work / L"tables \u00FC \u65E5\u672C";
    ASSERT_TRUE(::CreateDirectoryW(Folder.c_str(), nullptr));
    WriteBytes(Folder + L"\\TEST.TXT", Example("TEST.TXT"));
    // The first run makes TEMP.DAT, the second finds it and makes it anew.
    for (int Round = 0; Round < 2; ++Round) {
        const Outcome Result = RunTool(Work.Path(), {Folder}, Streams.Path());
        EXPECT_EQ(Result.ExitCode, 0u) << Result.Errors;
        EXPECT_EQ(Result.Output, Example("report.txt"));
        EXPECT_EQ(Result.Errors, "");
        EXPECT_EQ(ReadBytes(Folder + L"\\TEMP.DAT"), Example("TEMP.DAT"));
        EXPECT_EQ(Entries(Folder), (std::set<std::wstring>{L"TEMP.DAT", L"TEST.TXT"}));
    }
}

// A folder given with a backslash at its end, as the shell's completion
// writes it, reaches the tool as given: the command line doubles that
// backslash, or it would escape the closing quote.
TEST_F(ConsoleToolTest, TakesAFolderEndingInABackslash) {
    const std::wstring Folder = Work / L"tables";
    ASSERT_TRUE(::CreateDirectoryW(Folder.c_str(), nullptr));
    WriteBytes(Folder + L"\\TEST.TXT", Example("TEST.TXT"));
    const Outcome Result = RunTool(Work.Path(), {Folder + L"\\"}, Streams.Path());
    EXPECT_EQ(Result.ExitCode, 0u) << Result.Errors;
    EXPECT_EQ(Result.Output, Example("report.txt"));
}

// The message that names the folder: UTF-8 bytes in a file, the half of a
// surrogate pair alone as the \xHH of its three WTF-8 bytes.
struct MessageCase {
    const char* Name;
    std::wstring Argument;
    std::string Message;
};

class FolderMessageTest : public ConsoleToolTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(FolderMessageTest, NamesTheFolderInUtf8OnOneLine) {
    const Outcome Result = RunTool(Work.Path(), {GetParam().Argument}, Streams.Path());
    EXPECT_EQ(Result.ExitCode, 2u);
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(Result.Errors.substr(0, Result.Errors.find('\n') + 1),
              "rawdatafile-report: " + GetParam().Message + " is not a folder: No such file or directory\n");
    EXPECT_NE(Result.Errors.find(kUsageLead), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FolderMessageTest,
    ::testing::Values(MessageCase{"OutsideAscii", L"none \u00FC \u65E5\u672C", "'none \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC'"},
                      MessageCase{"LoneHighHalf", std::wstring(L"none") + wchar_t(0xD800), "'none\\xED\\xA0\\x80'"},
                      MessageCase{"LoneLowHalf", std::wstring(1, wchar_t(0xDC01)) + L"x", "'\\xED\\xB0\\x81x'"},
                      MessageCase{"ControlCharacter", L"a\tb", "'a\\x09b'"}),
    [](const ::testing::TestParamInfo<MessageCase>& Info) { return std::string(Info.param.Name); });

// Exit codes 0, 1 and 2 as on Linux.
struct ExitCase {
    const char* Name;
    std::wstring Argument;  // in a folder holding Table, where it is not empty
    std::string Table;
    DWORD ExitCode;
    std::string ErrorsStart;
};

class ExitCodeTest : public ConsoleToolTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodeTest, EndsWithTheCodeOfItsOutcome) {
    if (!GetParam().Table.empty()) WriteBytes(Work / L"TEST.TXT", GetParam().Table);
    const Outcome Result = RunTool(Work.Path(), {GetParam().Argument}, Streams.Path());
    EXPECT_EQ(Result.ExitCode, GetParam().ExitCode);
    EXPECT_EQ(Result.Errors.substr(0, GetParam().ErrorsStart.size()), GetParam().ErrorsStart);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExitCodeTest,
    ::testing::Values(ExitCase{"Help", L"--help", "", 0, ""},
                      ExitCase{"Report", L".", "a\r\n1\r\n", 0, ""},
                      ExitCase{"BadValue", L".", "a\r\n1x\r\n", 1,
                               "rawdatafile-report: '1x' is not a valid integer value (TEST.TXT, line 2)\n"},
                      ExitCase{"UnknownOption", L"--bogus", "", 2, "rawdatafile-report: unknown option '--bogus'\n"}),
    [](const ::testing::TestParamInfo<ExitCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
