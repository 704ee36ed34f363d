#include "FileRelease.h"

#include "Handles.h"
#include "InBackground.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Below this many allocated bytes, freeing a file costs less than starting a
// process, so a thread of this process closes it.
constexpr long long kLeastBytesForAProcess = 8LL << 20;

// The bytes Handle's file takes on the device; -1 where it cannot be told.
long long AllocatedBytes(int Handle) {
    struct stat Info {};
    return ::fstat(Handle, &Info) == 0 ? Info.st_blocks * 512LL : -1;
}

// Closes every descriptor but the three Kept, sorted; false where the system
// cannot. Safe after a fork of a process with threads.
bool CloseAllBut(const int (&Kept)[3]) {
    unsigned From = 0;
    for (const int Each : Kept) {
        const auto Handle = static_cast<unsigned>(Each);
        if (Handle > From && ::close_range(From, Handle - 1, 0) != 0) return false;
        From = Handle + 1;
    }
    return ::close_range(From, UINT_MAX, 0) == 0;
}

// Reads Handle until its writers are gone.
void WaitForEnd(int Handle) {
    for (char Byte;;) {
        const ssize_t Got = ::read(Handle, &Byte, 1);
        if (Got == 0 || (Got < 0 && errno != EINTR)) return;
    }
}

// Whether the file Handle has no page in the page cache that is still to be
// written, or under writing; false where the system cannot tell.
bool HasOnlyCleanPages(int Handle) {
    // The kernel's cachestat(2), which the C library does not wrap yet.
    struct Range {
        std::uint64_t Offset, Length;
    } Whole{0, 0};
    struct Counts {
        std::uint64_t Cached, Dirty, Writeback, Evicted, RecentlyEvicted;
    } Pages{};
    constexpr long kCachestat = 451;
    return ::syscall(kCachestat, Handle, &Whole, &Pages, 0) == 0 && Pages.Dirty == 0 && Pages.Writeback == 0;
}

// In the holding process: gives the file's pages back at once, so that the
// writing of the new file can take them, where that costs no writing; closes
// Handle, which frees its blocks, once Go ends; then ends, which ends Closed
// for whoever waits for the room.
[[noreturn]] void HoldUntilGo(int Handle, int Go) {
    if (HasOnlyCleanPages(Handle)) ::posix_fadvise(Handle, 0, 0, POSIX_FADV_DONTNEED);
    WaitForEnd(Go);
    ::close(Handle);
    ::_exit(0);
}

// Opens a pipe whose ends are above the standard streams' descriptors.
bool OpenPipe(int (&Ends)[2]) {
    if (::pipe2(Ends, O_CLOEXEC) != 0) return false;
    for (int& End : Ends) End = AboveStandardStreams(End);
    if (Ends[0] >= 0 && Ends[1] >= 0) return true;
    for (const int End : Ends) {
        if (End >= 0) ::close(End);
    }
    return false;
}

// Opens both pipes, or neither.
bool OpenPipes(int (&Go)[2], int (&Closed)[2]) {
    if (!OpenPipe(Go)) return false;
    if (OpenPipe(Closed)) return true;
    ::close(Go[0]);
    ::close(Go[1]);
    return false;
}

void CloseOnAThread(int Handle) {
    InBackground([Handle] { ::close(Handle); });
}

}  // namespace

FileRelease::FileRelease(int Handle, ReleaseBy Releaser) {
    if (Handle < 0) return;
    const long long Allocated = AllocatedBytes(Handle);
    if (Allocated == 0) {  // nothing to free: as cheap here as anywhere
        ::close(Handle);
        return;
    }
    int Go[2];
    int Closed[2];
    if (Releaser == ReleaseBy::Thread || Allocated < kLeastBytesForAProcess || !OpenPipes(Go, Closed)) {
        FHandle = Handle;
        return;
    }
    int Kept[3] = {Handle, Go[0], Closed[1]};
    std::sort(std::begin(Kept), std::end(Kept));
    // Two forks: the holder is nobody's child here, so nothing waits for it.
    const pid_t Middle = ::fork();
    if (Middle == 0) {
        // Any other descriptor kept would hold, say, a lock or a pipe's end
        // for as long as the file is held.
        if (CloseAllBut(Kept) && ::fork() == 0) HoldUntilGo(Handle, Go[0]);
        ::_exit(0);
    }
    ::close(Go[0]);
    ::close(Closed[1]);
    if (Middle < 0) {
        ::close(Go[1]);
        ::close(Closed[0]);
        FHandle = Handle;
        return;
    }
    ::close(Handle);  // the holder's copy is the last one
    while (::waitpid(Middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    FGo = Go[1];
    FClosed = Closed[0];
}

void FileRelease::LetGo() {
    if (FHandle >= 0) CloseOnAThread(std::exchange(FHandle, -1));
    if (FGo >= 0) ::close(std::exchange(FGo, -1));
    if (FClosed >= 0) ::close(std::exchange(FClosed, -1));
}

bool FileRelease::ReleaseNow() {
    if (FHandle >= 0) {
        ::close(std::exchange(FHandle, -1));
        return true;
    }
    if (FGo < 0) return false;
    ::close(std::exchange(FGo, -1));
    WaitForEnd(FClosed);
    ::close(std::exchange(FClosed, -1));
    return true;
}
