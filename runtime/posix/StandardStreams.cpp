#include "StandardStreams.h"

#include "FileIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// A stream open only for reading cannot change the file it is.
bool OpenForWriting(int Handle) {
    const int Flags = ::fcntl(Handle, F_GETFL);
    return Flags != -1 && (Flags & O_ACCMODE) != O_RDONLY;
}

}  // namespace

bool IsStreamClosed(int Handle) { return ::fcntl(Handle, F_GETFD) == -1 && errno == EBADF; }

// The stand-in is the root folder opened only as a place in the file tree
// (O_PATH), which any process can open, with or without /dev/null. Where no
// descriptor is left, a closed Handle stays closed.
void PutStandIn(int Handle) {
    const int StandIn = ::open("/", O_PATH | O_DIRECTORY);  // the lowest free number
    if (StandIn < 0 || StandIn == Handle) return;
    ::dup2(StandIn, Handle);
    ::close(StandIn);
}

bool StreamWritesTo(int Handle, const char* FileName) { return OpenForWriting(Handle) && IsFile(Handle, FileName); }

int WriteAll(int Handle, std::string_view Text) {
    while (!Text.empty()) {
        const ssize_t Put = ::write(Handle, Text.data(), Text.size());
        if (Put < 0 && errno == EINTR) continue;
        if (Put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd Ready{Handle, POLLOUT, 0};
            if (::poll(&Ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (Put <= 0) return Put < 0 ? errno : EIO;
        Text.remove_prefix(static_cast<std::size_t>(Put));
    }
    return 0;
}
