#pragma once

#include <windows.h>

// A console of this test program's own, which the programs it starts share
// and which takes their Ctrl+C: the one wine gives a program started without
// a terminal takes no console calls. Ctrl+C leaves this program running.
inline bool HaveOwnConsole() {
    static const bool kMade = [] {
        ::FreeConsole();
        if (!::AllocConsole()) return false;
        ::SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
        return true;
    }();
    return kMade;
}
