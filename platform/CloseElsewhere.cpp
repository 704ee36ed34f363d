#include "CloseElsewhere.h"

#include "InBackground.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Below this many allocated bytes, freeing a file costs less than starting a
// process, so a thread of this process closes it.
constexpr long long kLeastBytesForAProcess = 8LL << 20;

// The bytes Handle's file takes on the device; -1 where it cannot be told.
long long AllocatedBytes(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 ? Info.st_blocks * 512LL : -1;
}

// Closes every descriptor but Kept and Also; false where the system cannot.
bool CloseAllBut(int Kept, int Also) {
    const unsigned Low = static_cast<unsigned>(std::min(Kept, Also));
    const unsigned High = static_cast<unsigned>(std::max(Kept, Also));
    return (Low == 0 || ::close_range(0, Low - 1, 0) == 0) &&
           (High == Low + 1 || ::close_range(Low + 1, High - 1, 0) == 0) &&
           ::close_range(High + 1, UINT_MAX, 0) == 0;
}

// In the grandchild: waits until the caller's copy of Handle is gone, so that
// this close is the last one, then closes it.
[[noreturn]] void CloseAfterCaller(int Handle, int Gate) {
    char Byte;
    while (::read(Gate, &Byte, 1) < 0 && errno == EINTR) {
    }
    ::close(Handle);
    ::_exit(0);
}

}  // namespace

void CloseElsewhere(int Handle) {
    const long long Allocated = AllocatedBytes(Handle);
    if (Allocated == 0) {  // nothing to free: as cheap here as anywhere
        ::close(Handle);
        return;
    }
    int Gate[2];
    if (Allocated < kLeastBytesForAProcess || ::pipe2(Gate, O_CLOEXEC) != 0) {
        InBackground([Handle] { ::close(Handle); });
        return;
    }
    // Two forks: the grandchild is nobody's child here, so nothing waits for it.
    const pid_t Middle = ::fork();
    if (Middle == 0) {
        // Only calls that are safe after a fork of a process with threads. Any
        // other descriptor kept would hold, say, a lock or a pipe's end for as
        // long as the close takes; the caller waits until they are gone.
        if (CloseAllBut(Handle, Gate[0]) && ::fork() == 0) CloseAfterCaller(Handle, Gate[0]);
        ::_exit(0);
    }
    ::close(Gate[0]);
    if (Middle < 0) {
        ::close(Gate[1]);
        InBackground([Handle] { ::close(Handle); });
        return;
    }
    ::close(Handle);   // not the last close while the grandchild holds its copy
    ::close(Gate[1]);  // lets the grandchild close its copy
    while (::waitpid(Middle, nullptr, 0) < 0 && errno == EINTR) {
    }
}
