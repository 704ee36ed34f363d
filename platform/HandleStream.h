#pragma once

#include "AnsiString.h"
#include "Handles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

// A stream on an open descriptor, with its own position; the descriptor
// stays the owner's to close. Small reads are served from 64 KiB read ahead
// of them, so many reads of nearby positions cost one system call; a write
// drops what was read ahead. Errors name the file FileName.
class THandleStream {
public:
    THandleStream(int Handle, AnsiString FileName);
    virtual ~THandleStream();
    THandleStream(const THandleStream&) = delete;
    THandleStream& operator=(const THandleStream&) = delete;

    int Handle() const { return FHandle; }

    std::int64_t Position() const { return FPosition; }
    void Position(std::int64_t NewPosition) { FPosition = NewPosition; }

    // Reads up to Count bytes at the position and moves past them; returns
    // the bytes read, fewer only at the end of the file. Raises EReadError.
    std::int64_t Read(void* Buffer, std::int64_t Count) {
        if (Count > 0 && Count <= HeldAtPosition()) return TakeFromAhead(static_cast<char*>(Buffer), Count);
        return ReadPastAhead(Buffer, Count);
    }

    // Writes the bytes of the Count parts, one after another, at the
    // position and moves past them; the parts are moved past what gets
    // written. Returns the bytes written: fewer where the system took no
    // more (disk full, file size limit), WriteError() telling why.
    virtual std::int64_t Write(WritePart* Parts, int Count);

    // Writes all bytes of the Count parts; raises EWriteError where Write
    // takes fewer.
    void WriteBuffer(WritePart* Parts, int Count);

    // Reads up to Count bytes at Position without moving the stream; safe to
    // call from several threads at once. Fewer only at the end of the file.
    std::int64_t ReadAt(std::int64_t Position, void* Buffer, std::int64_t Count) const;

    // True for a regular file, whose bytes can be read at any position.
    bool IsRegularFile() const;

    std::int64_t Size() const;
    // Cuts the file to NewSize bytes, or extends it with zeros. Raises EWriteError.
    void Size(std::int64_t NewSize);

protected:
    // The name its errors give the file.
    const AnsiString& FileName() const { return FFileName; }
    // The error that stopped the last Write short; 0 after one that wrote all.
    int WriteError() const { return FWriteError; }
    // Drops what was read ahead, for a change of the file behind the stream.
    void DropAhead() { FAheadLength = 0; }
    // Puts the stream on NewHandle, at its start.
    void Rehandle(int NewHandle);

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
    [[noreturn]] void ThrowWriteError(int ErrorNumber) const;

    int FHandle;
    AnsiString FFileName;
    std::int64_t FPosition = 0;
    std::unique_ptr<char[]> FAhead;
    std::int64_t FAheadStart = 0;
    std::int64_t FAheadLength = 0;
    bool FSequential = false;
    int FWriteError = 0;
};
