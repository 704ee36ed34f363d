#include "Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool IsTerminal(int Handle) { return ::isatty(Handle) == 1; }

int TerminalColumns(int Handle) {
    winsize Size{};
    return ::ioctl(Handle, TIOCGWINSZ, &Size) == 0 ? Size.ws_col : 0;
}

// Every terminal of the POSIX systems takes it.
bool TakesLineErase(int) { return true; }
