#pragma once

#include "AnsiString.h"
#include "HandleStream.h"

#include <cstdint>

// Open modes of TFileStream: one access mode, or fmCreate, combined with one
// share mode.
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
// A new empty file under the name, or the file there cut to no bytes, for
// reading and writing.
constexpr std::uint16_t fmCreate = 0xFFFF;
// No other stream with fmShareExclusive may hold the file while this one
// does (an advisory lock); fmShareDenyNone, the default, asks nothing.
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

// A file opened by name. Its descriptor is never one of the standard
// streams' 0 to 2, even where one of those is closed. Opening a named pipe
// waits for its writer. Raises EFCreateError where fmCreate fails, and
// EFOpenError where an open fails, "File is in use by another instance"
// where fmShareExclusive finds the file held.
class TFileStream : public THandleStream {
public:
    TFileStream(const AnsiString& FileName, std::uint16_t Mode);
    ~TFileStream() override;  // closes the file

protected:
    // A stream on no file yet, for a kind of file stream that makes its file
    // FileName by a rule of its own and then puts the stream on it.
    explicit TFileStream(const AnsiString& FileName);
};
