/*
 * Opens, reads, writes and resizes a file through its descriptor, and turns failed system calls
 * into exceptions that carry the file's name and the system's reason. Small reads in order are
 * served from a block read ahead at FPosition, while ReadAt goes past both. Writing, resizing and
 * reserving drop that block first, so that later reads do not see old bytes. A created file may
 * come with an earlier one still to be closed; when room runs short, that close is done at once
 * and the step tried again.
 */
#include "FileStream.h"

#include "Exceptions.h"
#include "FreshFile.h"
#include "Handles.h"
#include "Messages.h"
#include "PendingClose.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Both the size of the block read ahead and the limit from which a read skips it.
constexpr std::int64_t kAheadBytes = 64 * 1024;

// Past the file size limit the kernel sends SIGXFSZ, whose default action
// ends the process; ignored, the write fails with EFBIG and is reported.
void ReportFileSizeLimitAsError() {
    struct sigaction Current {};
    // Only the default action is replaced; a handler the program has set stays.
    if (::sigaction(SIGXFSZ, nullptr, &Current) == 0 && Current.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

FreshFile OpenForCreate(const AnsiString& FileName) {
    ReportFileSizeLimitAsError();
    return OpenFresh(FileName);
}

int OpenForRead(const AnsiString& FileName) {
    const int Handle = AboveStandardStreams(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (Handle < 0) {
        throw EFOpenError(Messages::CannotOpenFile(FileName, Messages::SystemReason(errno)));
    }
    return Handle;
}

// Whether a write failed with ErrorNumber for want of room on the device.
bool IsShortOfSpace(int ErrorNumber) { return ErrorNumber == ENOSPC || ErrorNumber == EDQUOT; }

// Reads until Count bytes or the end of the file, at Position or, for a
// Sequential handle, in order; -1 with errno on failure.
std::int64_t ReadUpTo(int Handle, char* Buffer, std::int64_t Count, std::int64_t Position, bool Sequential) {
    std::int64_t Done = 0;
    while (Done < Count) {
        const auto Want = static_cast<size_t>(Count - Done);
        const ssize_t Got = Sequential ? ::read(Handle, Buffer + Done, Want)
                                       : ::pread(Handle, Buffer + Done, Want, Position + Done);
        // Done has not moved, so the interrupted read is repeated for the same bytes.
        if (Got < 0 && errno == EINTR) continue;
        if (Got < 0) return -1;
        if (Got == 0) break;
        Done += Got;
    }
    return Done;
}

}  // namespace

TFileStream::TFileStream(const AnsiString& FileName, std::uint16_t Mode, TClosePlace EarlierClose)
    : FFileName(FileName) {
    // Every mode but fmCreate opens for reading only.
    if (Mode != fmCreate) {
        FHandle = OpenForRead(FileName);
        return;
    }
    const FreshFile File = OpenForCreate(FileName);
    FHandle = File.Handle;
    FEarlier = TPendingClose(File.Earlier, EarlierClose);
}

TFileStream::~TFileStream() { ::close(FHandle); }

std::int64_t TFileStream::ReadPastAhead(void* Buffer, std::int64_t Count) {
    if (Count <= 0 || FPosition < 0) return 0;
    auto* Out = static_cast<char*>(Buffer);
    // What was read ahead comes first: a pipe cannot give it again.
    const std::int64_t Done = TakeFromAhead(Out, Count);
    if (Done == Count) return Done;
    // With 40 bytes left ahead and 100 asked for, 40 are copied, a new block is read and up to 60
    // come from it. A remainder of 65536 bytes or more goes straight into the caller's buffer,
    // which saves a copy.
    if (Count - Done < kAheadBytes) {
        FillAhead();
        return Done + TakeFromAhead(Out + Done, Count - Done);
    }
    const std::int64_t Direct = ReadRange(Out + Done, Count - Done, FPosition);
    FPosition += Direct;
    return Done + Direct;
}

// Count bytes at Position, fewer only at the end; in order from a pipe, which
// has no positions.
std::int64_t TFileStream::ReadRange(char* Buffer, std::int64_t Count, std::int64_t Position) {
    std::int64_t Done = ReadUpTo(FHandle, Buffer, Count, Position, FSequential);
    // A pipe refuses the positioned read before giving up any byte, so reading again in order
    // loses nothing. FSequential keeps the finding, and later reads go in order at once.
    if (Done < 0 && errno == ESPIPE && !FSequential) {
        FSequential = true;
        Done = ReadUpTo(FHandle, Buffer, Count, Position, FSequential);
    }
    if (Done < 0) ThrowReadError(errno);
    return Done;
}

void TFileStream::FillAhead() {
    if (!FAhead) FAhead = std::make_unique<char[]>(kAheadBytes);
    FAheadStart = FPosition;
    FAheadLength = 0;  // a read that fails leaves nothing read ahead
    FAheadLength = ReadRange(FAhead.get(), kAheadBytes, FAheadStart);
}

// Uses up the caller's array: bases and lengths move past what is written, so Pieces cannot be
// written a second time as it is.
std::int64_t TFileStream::Write(iovec* Pieces, int Count) {
    FAheadLength = 0;
    std::int64_t Done = 0;
    while (Count > 0) {
        // With empty pieces stepped over, a result of 0 below means that no byte could be placed,
        // not that none was asked for.
        if (Pieces->iov_len == 0) {
            ++Pieces;
            --Count;
            continue;
        }
        // One call takes at most IOV_MAX pieces; the loop brings the rest.
        const ssize_t Put = ::pwritev(FHandle, Pieces, std::min(Count, IOV_MAX), FPosition);
        // Writing nothing counts as a full device; otherwise the loop could go on forever.
        const int Error = Put < 0 ? errno : Put == 0 ? ENOSPC : 0;
        // Neither Pieces nor FPosition has moved yet, so the repeated write skips and doubles
        // nothing.
        if (Error == EINTR || (IsShortOfSpace(Error) && FEarlier.CloseNow())) continue;
        if (Error != 0) throw EWriteError(Messages::CannotWriteFile(FFileName, Messages::SystemReason(Error)));
        Done += Put;
        FPosition += Put;
        // After 15 bytes of pieces of 10 and 20, the first is used up and the second starts 5
        // bytes further with 15 left.
        for (auto Left = static_cast<std::size_t>(Put); Left > 0;) {
            const std::size_t Taken = std::min(Left, Pieces->iov_len);
            Pieces->iov_base = static_cast<char*>(Pieces->iov_base) + Taken;
            Pieces->iov_len -= Taken;
            Left -= Taken;
            if (Pieces->iov_len == 0) {
                ++Pieces;
                --Count;
            }
        }
    }
    return Done;
}

std::int64_t TFileStream::ReadAt(std::int64_t Position, void* Buffer, std::int64_t Count) const {
    // Leaves FPosition and the block read ahead alone. There is no change to reading in order
    // here, so a pipe ends in EReadError.
    const std::int64_t Done = ReadUpTo(FHandle, static_cast<char*>(Buffer), Count, Position, false);
    if (Done < 0) ThrowReadError(errno);
    return Done;
}

bool TFileStream::IsRegularFile() const { return IsRegularHandle(FHandle); }

std::int64_t TFileStream::Size() const {
    struct stat Info {};
    if (::fstat(FHandle, &Info) != 0) ThrowReadError(errno);
    return Info.st_size;
}

void TFileStream::Size(std::int64_t NewSize) {
    FAheadLength = 0;
    if (::ftruncate(FHandle, NewSize) != 0) {
        throw EWriteError(Messages::CannotWriteFile(FFileName, Messages::SystemReason(errno)));
    }
}

bool TFileStream::Reserve(std::int64_t Offset, std::int64_t Length) {
    FAheadLength = 0;
    // Takes blocks for the range while the file's size stays the same.
    const auto Reserved = [&] { return ::fallocate(FHandle, FALLOC_FL_KEEP_SIZE, Offset, Length) == 0; };
    // A refusal is returned as false, not thrown as a failed write is.
    return Reserved() || (IsShortOfSpace(errno) && FEarlier.CloseNow() && Reserved());
}

void TFileStream::ThrowReadError(int ErrorNumber) const {
    throw EReadError(Messages::CannotReadFile(FFileName, Messages::SystemReason(ErrorNumber)));
}
