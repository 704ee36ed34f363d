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
