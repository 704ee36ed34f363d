#pragma once

#include "Handles.h"

// The system calls of the rule that makes a file anew under its name
// (ScratchFile.h). Each one that fails leaves its error for LastSystemError
// (Handles.h); the kinds of error the rule tells apart are named below.

// The file FileName names, for reading and writing, never through a link;
// with Create, a new one, only where FileName names none. -1 on failure.
int OpenNamedFile(const char* FileName, bool Create);

// True when FileName is a symbolic link.
bool IsSymbolicLink(const char* FileName);

// A new file without a name, in the folder of FileName's entry, for reading
// and writing; -1 on failure.
int MakeNamelessFile(const char* FileName);

// Gives the file Handle, made without a name, the name FileName; fails where
// the name is taken.
bool GiveName(int Handle, const char* FileName);

// Takes the name FileName from its file.
bool RemoveName(const char* FileName);

// Cuts Handle's file to no bytes.
bool EmptyInPlace(int Handle);

// What the rule needs to know of an open file: its bytes, and how many names
// lead to it.
struct FileFacts {
    long long Size = 0;
    long long Names = 0;
};
bool ReadFileFacts(int Handle, FileFacts& Facts);

// Kinds of error.
bool IsNameTaken(int Error);     // another file has the name
bool IsNameMissing(int Error);   // no file has the name
bool IsLinkRefused(int Error);   // a symbolic link was not followed
bool IsShortOfSpace(int Error);  // the device, or the user's quota, is full
// The folder allows no new file or no change of a name: read-only, not to be
// written, or on a file system without files made without a name.
bool IsNewFileRefused(int Error);

// Past the file size limit, a write fails and is reported, instead of ending
// the process.
void ReportFileSizeLimitAsError();

// Asks the file system to reserve the blocks of Length bytes from Offset in
// Handle's file, so that writes there later need not find room; its size
// stays as it is. False where the file system or the free space refuses.
bool ReserveRoom(int Handle, long long Offset, long long Length);
