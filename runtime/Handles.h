#pragma once

// Open descriptors of files, as the runtime's services and the stand-in's
// file streams hold them.

// Handle moved above the standard streams' descriptors, which a process
// started with one of them closed would otherwise hand out; -1 stays -1.
// Where the limit of descriptors leaves no number above them, -1 with the
// error EMFILE.
int AboveStandardStreams(int Handle);

// True for a regular file, whose bytes can be read at any position.
bool IsRegularHandle(int Handle);

// Closes Handle; -1 is let be.
void CloseHandle(int Handle);

// The number of the error the last failed system call met (errno).
int LastSystemError();
