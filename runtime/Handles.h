#pragma once

#include <cstddef>
#include <cstdint>

// Open descriptors of files, as the runtime's services and the stand-in's
// file streams hold them. Each call that fails leaves its error for
// LastSystemError; an interrupted call is made again.

// How a file is opened by its name.
enum class OpenMode {
    Read,
    Write,
    ReadWrite,
    Create,  // for reading and writing, made where missing, emptied where not
};

// The file FileName names, opened in Mode, closed in programs this one
// starts and never the controlling terminal; -1 on failure.
int OpenFile(const char* FileName, OpenMode Mode);

// Handle moved above the standard streams' descriptors, which a process
// started with one of them closed would otherwise hand out; -1 stays -1.
// Where the limit of descriptors leaves no number above them, -1 with the
// error EMFILE.
int AboveStandardStreams(int Handle);

enum class LockOutcome { Taken, HeldByAnother, Failed };

// Takes the exclusive lock of Handle's file, without waiting; it lasts until
// Handle is closed.
LockOutcome TakeFileLock(int Handle);

// True for a regular file, whose bytes can be read at any position.
bool IsRegularHandle(int Handle);

// Reads up to Count bytes of Handle's file at Position; the bytes read, 0 at
// the end of the file, -1 on failure.
std::int64_t ReadAt(int Handle, void* Buffer, std::size_t Count, std::int64_t Position);

// Reads up to Count bytes from where Handle stands, for a file without
// positions (a pipe); the bytes read, 0 at its end, -1 on failure.
std::int64_t ReadOn(int Handle, void* Buffer, std::size_t Count);

// Whether Error says the handle has no positions to read at (a pipe).
bool IsWithoutPositions(int Error);

// A stretch of bytes to write.
struct WritePart {
    const void* Data;
    std::size_t Size;
};

// Writes the bytes of the Count parts, one after another, at Position in
// Handle's file, in one call; the bytes written, fewer where the system took
// no more, -1 on failure: with the error of a full device where it took
// nothing of a first part that is not empty.
std::int64_t WritePartsAt(int Handle, const WritePart* Parts, int Count, std::int64_t Position);

// The bytes of Handle's file; -1 on failure.
std::int64_t HandleSize(int Handle);

// Cuts Handle's file to Size bytes, or extends it with zeros.
bool SetHandleSize(int Handle, std::int64_t Size);

// Closes Handle; -1 is let be.
void CloseHandle(int Handle);

// The number of the error the last failed system call met (errno).
int LastSystemError();
