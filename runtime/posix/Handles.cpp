/*
 * Wraps the POSIX calls on file descriptors: opening, locking, reading, writing, sizing and
 * closing. Failures come back as -1, false or a lock outcome with the cause in errno, which
 * LastSystemError hands on, so it must be asked before another call changes it. Reads and writes
 * go through Uninterrupted, so a signal alone does not make them fail.
 */
#include "Handles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

// The parts are handed to the system as they are.
static_assert(sizeof(WritePart) == sizeof(iovec) && alignof(WritePart) == alignof(iovec));
static_assert(offsetof(WritePart, Data) == offsetof(iovec, iov_base) &&
              offsetof(WritePart, Size) == offsetof(iovec, iov_len));

namespace {

int OpenFlags(OpenMode Mode) {
    switch (Mode) {
    case OpenMode::Write:
        return O_WRONLY;
    case OpenMode::ReadWrite:
        return O_RDWR;
    case OpenMode::Create:
        return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::Read:
        break;
    }
    return O_RDONLY;
}

// Make() made again for as long as the system interrupts it.
template <class Call>
auto Uninterrupted(Call Make) {
    for (;;) {
        const auto Result = Make();
        if (Result >= 0 || errno != EINTR) return Result;
    }
}

}  // namespace

int OpenFile(const char* FileName, OpenMode Mode) {
    return ::open(FileName, OpenFlags(Mode) | O_CLOEXEC | O_NOCTTY, 0666);
}

int AboveStandardStreams(int Handle) {
    if (Handle < 0 || Handle > STDERR_FILENO) return Handle;
    const int Moved = ::fcntl(Handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // F_DUPFD_CLOEXEC gives EINVAL when 3, the lowest number asked for, is not below the
    // descriptor limit, which for a caller means that no descriptor is left. The error is kept
    // here because close may change errno.
    const int Error = Moved < 0 && errno == EINVAL ? EMFILE : errno;
    ::close(Handle);
    errno = Error;
    return Moved;
}

LockOutcome TakeFileLock(int Handle) {
    if (::flock(Handle, LOCK_EX | LOCK_NB) == 0) return LockOutcome::Taken;
    return errno == EWOULDBLOCK ? LockOutcome::HeldByAnother : LockOutcome::Failed;
}

bool IsRegularHandle(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode);
}

std::int64_t ReadAt(int Handle, void* Buffer, std::size_t Count, std::int64_t Position) {
    return Uninterrupted([&] { return ::pread(Handle, Buffer, Count, Position); });
}

std::int64_t ReadOn(int Handle, void* Buffer, std::size_t Count) {
    return Uninterrupted([&] { return ::read(Handle, Buffer, Count); });
}

bool IsWithoutPositions(int Error) { return Error == ESPIPE; }

std::int64_t WritePartsAt(int Handle, const WritePart* Parts, int Count, std::int64_t Position) {
    const auto* Vector = reinterpret_cast<const iovec*>(Parts);
    // pwritev refuses more than IOV_MAX parts, so a longer list is cut and the caller goes on from
    // the short count.
    const ssize_t Put = Uninterrupted([&] { return ::pwritev(Handle, Vector, std::min(Count, IOV_MAX), Position); });
    // Taking nothing of a first part that has bytes becomes an error, as a caller that loops until
    // all is written would otherwise never end.
    if (Put == 0 && Count > 0 && Parts->Size > 0) {
        errno = ENOSPC;
        return -1;
    }
    return Put;
}

std::int64_t HandleSize(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 ? Info.st_size : -1;
}

bool SetHandleSize(int Handle, std::int64_t Size) { return ::ftruncate(Handle, Size) == 0; }

void CloseHandle(int Handle) {
    if (Handle >= 0) ::close(Handle);
}

int LastSystemError() { return errno; }
