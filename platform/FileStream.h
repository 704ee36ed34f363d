#pragma once

#include "AnsiString.h"
#include "PendingClose.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

struct iovec;

// Open modes of TFileStream.
constexpr std::uint16_t fmOpenRead = 0x0000;
// Open a new empty file under the name, for reading and writing, by the rule
// of OpenFresh (FreshFile.h): the stream holds an exclusive advisory lock for
// its whole life, so a second stream in create mode on the same name, in this
// process or another, fails with EFCreateError and leaves the holder's file
// untouched; a symbolic link is refused, never written through. The earlier
// file under the name is held until the stream is destroyed, then closed off
// the caller's path at the place the stream was given (PendingClose.h); a
// write or Reserve short of space closes it at once and tries again.
constexpr std::uint16_t fmCreate = 0xFFFF;

// A file opened on a POSIX descriptor with its own position. Small reads are
// served from 64 KiB read ahead of them, so many reads of nearby positions
// cost one system call; a write drops what was read ahead. The descriptor is
// never one of the standard streams' 0 to 2, even where one of those is
// closed. Opening a named pipe waits for its writer.
class TFileStream {
public:
    TFileStream(const AnsiString& FileName, std::uint16_t Mode, TClosePlace EarlierClose = TClosePlace::Thread);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Position() const { return FPosition; }
    void Position(std::int64_t NewPosition) { FPosition = NewPosition; }

    // Reads up to Count bytes at the position and moves past them; returns
    // the bytes read, fewer only at the end of the file. Raises EReadError.
    std::int64_t Read(void* Buffer, std::int64_t Count) {
        if (Count > 0 && Count <= HeldAtPosition()) return TakeFromAhead(static_cast<char*>(Buffer), Count);
        return ReadPastAhead(Buffer, Count);
    }

    // Writes all bytes of the Count pieces, one after another, at the
    // position and moves past them; the pieces are moved past what gets
    // written. Raises EWriteError when the system takes fewer (disk full,
    // file size limit).
    std::int64_t Write(iovec* Pieces, int Count);

    // Reads up to Count bytes at Position without moving the stream; safe to
    // call from several threads at once. Fewer only at the end of the file.
    std::int64_t ReadAt(std::int64_t Position, void* Buffer, std::int64_t Count) const;

    // True for a regular file, whose bytes can be read at any position.
    bool IsRegularFile() const;

    std::int64_t Size() const;
    // Cuts the file to NewSize bytes, or extends it with zeros. Raises EWriteError.
    void Size(std::int64_t NewSize);

    // Asks the file system to set aside the blocks of Length bytes from
    // Offset, so that writes there later need not find room; the file's size
    // stays as it is. False where the file system or the free space refuses.
    bool Reserve(std::int64_t Offset, std::int64_t Length);

    // The earlier file under the name, still to be closed; the stream holds
    // none after.
    TPendingClose TakeEarlier() { return std::move(FEarlier); }
    // Holds Earlier, to be closed with the stream, where the stream holds no
    // earlier file of its own; lets it go otherwise.
    void HoldEarlier(TPendingClose Earlier) {
        if (!FEarlier.Holds()) FEarlier = std::move(Earlier);
    }

private:
    // The bytes read ahead from the position on; none where the position
    // lies outside them.
    std::int64_t HeldAtPosition() const {
        const std::int64_t AheadEnd = FAheadStart + FAheadLength;
        return FPosition >= FAheadStart && FPosition < AheadEnd ? AheadEnd - FPosition : 0;
    }
    std::int64_t ReadPastAhead(void* Buffer, std::int64_t Count);
    std::int64_t ReadRange(char* Buffer, std::int64_t Count, std::int64_t Position);
    // Up to Count bytes read ahead from the position; moves past them.
    std::int64_t TakeFromAhead(char* Buffer, std::int64_t Count) {
        const std::int64_t Done = std::min(Count, HeldAtPosition());
        if (Done == 0) return 0;
        std::memcpy(Buffer, FAhead.get() + (FPosition - FAheadStart), static_cast<std::size_t>(Done));
        FPosition += Done;
        return Done;
    }
    // Reads ahead from the position.
    void FillAhead();
    [[noreturn]] void ThrowReadError(int ErrorNumber) const;

    AnsiString FFileName;
    int FHandle = -1;
    std::int64_t FPosition = 0;
    std::unique_ptr<char[]> FAhead;
    std::int64_t FAheadStart = 0;
    std::int64_t FAheadLength = 0;
    bool FSequential = false;
    TPendingClose FEarlier;
};
