#pragma once

// Small helpers on open descriptors, shared by the file stream and the
// scratch file's creation rule.

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Handle moved above the standard streams' descriptors, which a process
// started with one of them closed would otherwise hand out; -1 stays -1.
// Where the limit of descriptors leaves no number above them, -1 with EMFILE.
inline int AboveStandardStreams(int Handle) {
    if (Handle < 0 || Handle > STDERR_FILENO) return Handle;
    const int Moved = ::fcntl(Handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int Error = Moved < 0 && errno == EINVAL ? EMFILE : errno;
    ::close(Handle);
    errno = Error;
    return Moved;
}

// True for a regular file, whose bytes can be read at any position.
inline bool IsRegularHandle(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode);
}
