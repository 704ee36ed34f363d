// On a console, the tool writes UTF-16, so that any character shows, and
// knows the console as a terminal of its width; a file or a pipe is none.
// Run on a terminal: wine's console answers screen calls only there.

#include "ToolRun.h"

#include "Terminal.h"

#include <gtest/gtest.h>

#include <io.h>

#include <string>

namespace {

using namespace ToolRun;

HANDLE NewScreen() {
    SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
    return ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherited,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
}

std::wstring ScreenRow(HANDLE Screen, SHORT Row) {
    CONSOLE_SCREEN_BUFFER_INFO Info{};
    ::GetConsoleScreenBufferInfo(Screen, &Info);
    std::wstring Text(static_cast<std::size_t>(Info.dwSize.X), L' ');
    DWORD Read = 0;
    ::ReadConsoleOutputCharacterW(Screen, Text.data(), static_cast<DWORD>(Text.size()), COORD{0, Row}, &Read);
    Text.resize(Read);
    return Text.substr(0, Text.find_last_not_of(L' ') + 1);
}

TEST(ConsoleOutputTest, ShowsTheCharactersOfAMessage) {
    const OwnFolder Work, Streams;
    const HANDLE Screen = NewScreen();
    ASSERT_NE(Screen, INVALID_HANDLE_VALUE);
    const HANDLE Output = CreateOutput(Streams / L"stdout");
    const PROCESS_INFORMATION Started = StartTool(Work.Path(), {L"none \u00FC \u0436 \u03A9"}, Output, Screen);
    ASSERT_NE(Started.hProcess, nullptr);
    EXPECT_EQ(WaitForExit(Started.hProcess), 2u);
    ::CloseHandle(Output);
    EXPECT_EQ(ScreenRow(Screen, 0),
              L"rawdatafile-report: 'none \u00FC \u0436 \u03A9' is not a folder: No such file or directory");
    EXPECT_EQ(ScreenRow(Screen, 1).substr(0, 25), L"Usage: rawdatafile-report");
    ::CloseHandle(Screen);
}

TEST(ConsoleOutputTest, TakesOnlyAConsoleForATerminal) {
    const HANDLE Screen = NewScreen();
    ASSERT_NE(Screen, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO Info{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(Screen, &Info));
    const int Console = ::_open_osfhandle(reinterpret_cast<intptr_t>(Screen), 0);
    EXPECT_TRUE(IsTerminal(Console));
    EXPECT_EQ(TerminalColumns(Console), Info.srWindow.Right - Info.srWindow.Left + 1);
    ::_close(Console);

    const OwnFolder Streams;
    const int File = ::_open_osfhandle(reinterpret_cast<intptr_t>(CreateOutput(Streams / L"file")), 0);
    EXPECT_FALSE(IsTerminal(File));
    ::_close(File);
    HANDLE Read = nullptr, Write = nullptr;
    ASSERT_TRUE(::CreatePipe(&Read, &Write, nullptr, 0));
    const int Pipe = ::_open_osfhandle(reinterpret_cast<intptr_t>(Write), 0);
    EXPECT_FALSE(IsTerminal(Pipe));
    ::_close(Pipe);
    ::CloseHandle(Read);
}

// The progress line's erase (ESC [ K) is shown as text by a console not
// told to take control sequences. (Wine's console shows it as text either
// way, so only the mode is checked here.)
TEST(ConsoleOutputTest, TellsTheConsoleToTakeTheLineErase) {
    const HANDLE Screen = NewScreen();
    ASSERT_NE(Screen, INVALID_HANDLE_VALUE);
    DWORD Mode = 0;
    ASSERT_TRUE(::GetConsoleMode(Screen, &Mode));
    ASSERT_TRUE(::SetConsoleMode(Screen, Mode & ~DWORD(ENABLE_VIRTUAL_TERMINAL_PROCESSING)));
    const int Console = ::_open_osfhandle(reinterpret_cast<intptr_t>(Screen), 0);
    EXPECT_TRUE(TakesLineErase(Console));
    ASSERT_TRUE(::GetConsoleMode(Screen, &Mode));
    EXPECT_NE(Mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
    ::_close(Console);
}

}  // namespace
