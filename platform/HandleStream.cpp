/*
 * Reads and writes a descriptor at a position kept in the stream. Short reads go through a buffer
 * filled from that position, long ones straight into the caller's memory; both end in ReadRange,
 * which turns to reading in order once the system reports a handle without positions. Writes and
 * size changes drop the buffer first, so that no later read returns outdated bytes from it.
 */
#include "HandleStream.h"

#include "Exceptions.h"
#include "Handles.h"
#include "Messages.h"

#include <utility>

namespace {

constexpr std::int64_t kAheadBytes = 64 * 1024;

// Reads until Count bytes or the end of the file, at Position or, for a
// Sequential handle, in order; -1 on failure, LastSystemError telling why.
std::int64_t ReadUpTo(int Handle, char* Buffer, std::int64_t Count, std::int64_t Position, bool Sequential) {
    std::int64_t Done = 0;
    while (Done < Count) {
        const auto Want = static_cast<std::size_t>(Count - Done);
        const std::int64_t Got =
            Sequential ? ReadOn(Handle, Buffer + Done, Want) : ReadAt(Handle, Buffer + Done, Want, Position + Done);
        // A failure after some bytes still gives -1, so what already reached Buffer goes
        // uncounted.
        if (Got < 0) return -1;
        // Only a read of 0 bytes means the end; a merely short one goes round again.
        if (Got == 0) break;
        Done += Got;
    }
    return Done;
}

}  // namespace

THandleStream::THandleStream(int Handle, AnsiString FileName) : FHandle(Handle), FFileName(std::move(FileName)) {}

THandleStream::~THandleStream() = default;

// The old descriptor is not closed here. FSequential is cleared because the new one may have
// positions.
void THandleStream::Rehandle(int NewHandle) {
    FHandle = NewHandle;
    FPosition = 0;
    FAheadLength = 0;
    FSequential = false;
}

std::int64_t THandleStream::ReadPastAhead(void* Buffer, std::int64_t Count) {
    if (Count <= 0 || FPosition < 0) return 0;
    auto* Out = static_cast<char*>(Buffer);
    // What was read ahead comes first: a pipe cannot give it again.
    const std::int64_t Done = TakeFromAhead(Out, Count);
    if (Done == Count) return Done;
    // With 30 bytes held and Count 100, the 30 are copied, the buffer is refilled from the new
    // position and 70 come from it. A remainder of 64 KiB or more skips the buffer.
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
std::int64_t THandleStream::ReadRange(char* Buffer, std::int64_t Count, std::int64_t Position) {
    std::int64_t Done = ReadUpTo(FHandle, Buffer, Count, Position, FSequential);
    // A pipe refuses the positioned read before giving any byte, so the retry loses nothing. The
    // flag stays set, and later reads go in order at once.
    if (Done < 0 && !FSequential && IsWithoutPositions(LastSystemError())) {
        FSequential = true;
        Done = ReadUpTo(FHandle, Buffer, Count, Position, FSequential);
    }
    if (Done < 0) ThrowReadError(LastSystemError());
    return Done;
}

void THandleStream::FillAhead() {
    if (!FAhead) FAhead = std::make_unique<char[]>(kAheadBytes);
    FAheadStart = FPosition;
    FAheadLength = 0;  // a read that fails leaves nothing read ahead
    FAheadLength = ReadRange(FAhead.get(), kAheadBytes, FAheadStart);
}

std::int64_t THandleStream::Write(WritePart* Parts, int Count) {
    FAheadLength = 0;
    FWriteError = 0;
    std::int64_t Done = 0;
    while (Count > 0) {
        // Empty parts are passed over, since a write of nothing but those would put 0 bytes and
        // never advance the loop.
        if (Parts->Size == 0) {
            ++Parts;
            --Count;
            continue;
        }
        const std::int64_t Put = WritePartsAt(FHandle, Parts, Count, FPosition);
        if (Put < 0) {
            FWriteError = LastSystemError();
            // FPosition and the parts already stand past the Done bytes written before the
            // failure.
            return Done;
        }
        Done += Put;
        FPosition += Put;
        // With parts of 5 and 4 bytes and Put 7, the first is used up and the second keeps its
        // last 2.
        for (auto Left = static_cast<std::size_t>(Put); Left > 0;) {
            const std::size_t Taken = std::min(Left, Parts->Size);
            Parts->Data = static_cast<const char*>(Parts->Data) + Taken;
            Parts->Size -= Taken;
            Left -= Taken;
            if (Parts->Size == 0) {
                ++Parts;
                --Count;
            }
        }
    }
    return Done;
}

void THandleStream::WriteBuffer(WritePart* Parts, int Count) {
    Write(Parts, Count);
    if (FWriteError != 0) ThrowWriteError(FWriteError);
}

std::int64_t THandleStream::ReadAt(std::int64_t Position, void* Buffer, std::int64_t Count) const {
    // Passing false, not FSequential, leaves the stream's state alone; a handle without positions
    // raises EReadError.
    const std::int64_t Done = ReadUpTo(FHandle, static_cast<char*>(Buffer), Count, Position, false);
    if (Done < 0) ThrowReadError(LastSystemError());
    return Done;
}

bool THandleStream::IsRegularFile() const { return IsRegularHandle(FHandle); }

std::int64_t THandleStream::Size() const {
    const std::int64_t Bytes = HandleSize(FHandle);
    if (Bytes < 0) ThrowReadError(LastSystemError());
    return Bytes;
}

// FPosition stays as it is, even beyond a new, shorter end.
void THandleStream::Size(std::int64_t NewSize) {
    FAheadLength = 0;
    if (!SetHandleSize(FHandle, NewSize)) ThrowWriteError(LastSystemError());
}

void THandleStream::ThrowReadError(int ErrorNumber) const {
    throw EReadError(Messages::CannotReadFile(FFileName, Messages::SystemReason(ErrorNumber)));
}

void THandleStream::ThrowWriteError(int ErrorNumber) const {
    throw EWriteError(Messages::CannotWriteFile(FFileName, Messages::SystemReason(ErrorNumber)));
}
