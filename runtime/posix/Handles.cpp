#include "Handles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int AboveStandardStreams(int Handle) {
    if (Handle < 0 || Handle > STDERR_FILENO) return Handle;
    const int Moved = ::fcntl(Handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int Error = Moved < 0 && errno == EINVAL ? EMFILE : errno;
    ::close(Handle);
    errno = Error;
    return Moved;
}

bool IsRegularHandle(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode);
}

void CloseHandle(int Handle) {
    if (Handle >= 0) ::close(Handle);
}

int LastSystemError() { return errno; }
