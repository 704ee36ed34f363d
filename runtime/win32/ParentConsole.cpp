/*
 * Connects closed standard output and standard error to the parent's console. It notes which
 * streams are closed, attaches the console, and only then opens CONOUT$ for each of them, as that
 * name needs an attached console. A stream that is already open is left alone.
 */
#include "ParentConsole.h"

#include "StandardStreams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// Makes the standard stream Handle, the system's Std, write to the console.
void WriteToConsole(int Handle, DWORD Std) {
    const HANDLE Console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    if (Console == INVALID_HANDLE_VALUE) return;
    const int Descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(Console), _O_WRONLY);
    if (Descriptor < 0) {
        ::CloseHandle(Console);
        return;
    }
    // The new descriptor may already have the stream's own number; closing it then would close the
    // stream just made.
    if (Descriptor != Handle) {
        ::_dup2(Descriptor, Handle);
        ::_close(Descriptor);
    }
    ::SetStdHandle(Std, reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)));
}

}  // namespace

void WriteClosedStreamsToParentConsole() {
    const bool OutputClosed = IsStreamClosed(kStandardOutput);
    const bool ErrorClosed = IsStreamClosed(kStandardError);
    if (!OutputClosed && !ErrorClosed) return;
    // Fails where the parent has no console or this process already has one.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (OutputClosed) WriteToConsole(kStandardOutput, STD_OUTPUT_HANDLE);
    if (ErrorClosed) WriteToConsole(kStandardError, STD_ERROR_HANDLE);
}
