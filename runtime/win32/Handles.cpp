/*
 * Does the file calls with Win32 functions behind C library descriptors: HandleOf makes a
 * descriptor from a new handle, and Native finds the handle again for each later call. Win32
 * errors are turned into errno, by KeepLastError or ErrnoOf, so that callers read them through
 * LastSystemError and compare them as on POSIX.
 */
#include "Handles.h"
#include "Descriptors.h"
#include "SystemError.h"
#include "WideText.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
DWORD AccessOf(OpenMode Mode) {
    switch (Mode) {
    case OpenMode::Write:
        return GENERIC_WRITE;
    case OpenMode::ReadWrite:
    case OpenMode::Create:
        return GENERIC_READ | GENERIC_WRITE;
    case OpenMode::Read:
        break;
    }
    return GENERIC_READ;
}

HANDLE Native(int Handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)); }

// Positioned calls read and write at Offset, leaving the file's own position as
// it was for nobody.
OVERLAPPED At(std::int64_t Position) {
    OVERLAPPED Where{};
    // Position 0x100000005 gives Offset 5 and OffsetHigh 1.
    Where.Offset = static_cast<DWORD>(Position & 0xFFFFFFFF);
    Where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(Position) >> 32);
    return Where;
}

// At most this many bytes in one call.
DWORD OneCall(std::size_t Count) { return static_cast<DWORD>(std::min<std::size_t>(Count, 1u << 30)); }
}  // namespace

int HandleOf(void* Native, bool ReadOnly) {
    const int Handle = ::_open_osfhandle(reinterpret_cast<intptr_t>(Native), ReadOnly ? _O_RDONLY : 0);
    if (Handle < 0) {
        ::CloseHandle(static_cast<HANDLE>(Native));
        // Set after the close, so that the caller finds the full descriptor table as the cause.
        errno = EMFILE;
    }
    return Handle;
}

int OpenFile(const char* FileName, OpenMode Mode) {
    std::wstring Name;
    if (!WideName(FileName, Name)) return -1;
    // FILE_SHARE_DELETE lets the file be renamed or deleted while it is open here.
    const HANDLE File = ::CreateFileW(Name.c_str(), AccessOf(Mode), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, Mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return -1;
    }
    return HandleOf(File, Mode == OpenMode::Read);
}

// The C library hands out descriptors 0 to 2 only for the standard streams.
int AboveStandardStreams(int Handle) { return Handle; }

LockOutcome TakeFileLock(int Handle) {
    OVERLAPPED Whole{};
    // The range starts at 0 and has both halves of its length at the maximum, so it covers the
    // file however far it grows. Windows enforces the lock: while it is held, other processes
    // cannot read or write the range.
    if (::LockFileEx(Native(Handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &Whole)) {
        return LockOutcome::Taken;
    }
    const DWORD Error = ::GetLastError();
    errno = ErrnoOf(Error);
    return Error == ERROR_LOCK_VIOLATION || Error == ERROR_IO_PENDING ? LockOutcome::HeldByAnother
                                                                      : LockOutcome::Failed;
}

bool IsRegularHandle(int Handle) { return ::GetFileType(Native(Handle)) == FILE_TYPE_DISK; }

std::int64_t ReadAt(int Handle, void* Buffer, std::size_t Count, std::int64_t Position) {
    // A pipe or a console has no positions. ESPIPE is what pread gives for one, so
    // IsWithoutPositions recognises both.
    if (!IsRegularHandle(Handle)) {
        errno = ESPIPE;
        return -1;
    }
    OVERLAPPED Where = At(Position);
    DWORD Got = 0;
    if (::ReadFile(Native(Handle), Buffer, OneCall(Count), &Got, &Where)) return Got;
    // With an OVERLAPPED, a read at or past the end fails with this error, where pread returns 0.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    KeepLastError();
    return -1;
}

std::int64_t ReadOn(int Handle, void* Buffer, std::size_t Count) {
    DWORD Got = 0;
    if (::ReadFile(Native(Handle), Buffer, OneCall(Count), &Got, nullptr)) return Got;
    // A pipe whose writing end is closed gives ERROR_BROKEN_PIPE; that is the ordinary end of the
    // input, so it is no error here.
    if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) return 0;
    KeepLastError();
    return -1;
}

bool IsWithoutPositions(int Error) { return Error == ESPIPE; }

// Each part is written at its own offset, one call each, up to the first that
// the system takes short.
std::int64_t WritePartsAt(int Handle, const WritePart* Parts, int Count, std::int64_t Position) {
    std::int64_t Put = 0;
    for (int Each = 0; Each < Count; ++Each) {
        const WritePart& Part = Parts[Each];
        if (Part.Size == 0) continue;
        OVERLAPPED Where = At(Position + Put);
        DWORD Written = 0;
        if (!::WriteFile(Native(Handle), Part.Data, OneCall(Part.Size), &Written, &Where)) {
            // Bytes of earlier parts are already in the file, so their count is returned and this
            // error is dropped; the caller meets it again if writing the rest still fails.
            if (Put > 0) return Put;
            KeepLastError();
            return -1;
        }
        Put += Written;
        // After a short part, the next would land where the missing bytes belong. Parts of 10 and
        // 5 bytes, of which 10 and 3 are taken, return 13. A part larger than OneCall allows ends
        // the call here too.
        if (Written < Part.Size) break;
    }
    if (Put == 0 && Count > 0 && Parts->Size > 0) {
        errno = ENOSPC;
        return -1;
    }
    return Put;
}

std::int64_t HandleSize(int Handle) {
    LARGE_INTEGER Size{};
    if (::GetFileSizeEx(Native(Handle), &Size)) return Size.QuadPart;
    KeepLastError();
    return -1;
}

bool SetHandleSize(int Handle, std::int64_t Size) {
    // Sets the end directly, as SetEndOfFile would first need the file's position moved there.
    FILE_END_OF_FILE_INFO End{};
    End.EndOfFile.QuadPart = Size;
    if (::SetFileInformationByHandle(Native(Handle), FileEndOfFileInfo, &End, sizeof End)) return true;
    KeepLastError();
    return false;
}

void CloseHandle(int Handle) {
    if (Handle >= 0) ::_close(Handle);
}

int LastSystemError() { return errno; }
