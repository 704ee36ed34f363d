#include "Terminal.h"
#include <io.h>
#include <windows.h>

namespace {
HANDLE Native(int Handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)); }
}  // namespace

bool IsTerminal(int Handle) {
    DWORD Mode = 0;
    return ::GetConsoleMode(Native(Handle), &Mode) != 0;
}

int TerminalColumns(int Handle) {
    CONSOLE_SCREEN_BUFFER_INFO Info{};
    if (!::GetConsoleScreenBufferInfo(Native(Handle), &Info)) return 0;
    return Info.srWindow.Right - Info.srWindow.Left + 1;
}

// A console takes it once told to (Windows 10 1511 and later); it then
// stays so for the programs that share the console, whose shells set their
// own modes.
bool TakesLineErase(int Handle) {
    DWORD Mode = 0;
    const HANDLE Console = Native(Handle);
    return ::GetConsoleMode(Console, &Mode) &&
           ((Mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
            ::SetConsoleMode(Console, Mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
}
