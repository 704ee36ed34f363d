#pragma once

#include <string_view>

// The standard streams' descriptors.
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Gives each closed standard stream a stand-in on which every read and
// write fails, one that needs no file such as /dev/null, so that no
// descriptor opened later takes its number: reading standard input, or
// writing standard output or standard error, then reports an error instead
// of touching another file. For a program's entry point, before it opens
// anything.
void OccupyClosedStandardStreams();

// Whether the standard stream Handle is closed: no stand-in could be had for
// it (no descriptor left).
bool IsStreamClosed(int Handle);

// The error a read or write of a closed stream meets (EBADF).
int ClosedStreamError();

// Whether the standard stream Handle is open for writing and is the file
// FileName, by device and inode, through any link.
bool StreamWritesTo(int Handle, const char* FileName);

// Gives the standard stream Handle a stand-in, so that nothing written to it
// reaches the file it was.
void PutStandIn(int Handle);

// Writes all of Text to the descriptor Handle, retrying short writes and
// waiting while a non-blocking output is full; 0, or the error that stopped
// it.
int WriteAll(int Handle, std::string_view Text);
