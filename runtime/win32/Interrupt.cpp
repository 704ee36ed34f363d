#include "Interrupt.h"
#include <windows.h>

namespace {
// The exit code of a process that Ctrl+C ends (STATUS_CONTROL_C_EXIT), as
// the system's own handler gives it.
constexpr UINT kInterrupted = 0xC000013A;

// The system's handler calls ExitProcess, which runs the C library's exit
// handlers and the libraries' detach on a process whose other threads it
// has just stopped mid-step, where a lock one of them held can keep the
// process from ending; this ends it with nothing more run.
BOOL WINAPI EndAtOnce(DWORD) {
    ::TerminateProcess(::GetCurrentProcess(), kInterrupted);
    return TRUE;
}
}  // namespace

// A process started with Ctrl+C ignored (a new process group) gets no
// CTRL_C_EVENT at all, so that stays as its starter chose.
void EndAtOnceOnInterrupt() { ::SetConsoleCtrlHandler(EndAtOnce, TRUE); }
