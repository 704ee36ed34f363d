#pragma once

// Whether names and descriptors lead to one file: the same device and inode.

// True when both names lead, through any links, to one existing file.
bool SameFile(const char* FileName, const char* OtherName);

// True when the open descriptor Handle is the file FileName leads to,
// through any links.
bool IsFile(int Handle, const char* FileName);

// True when FileName itself, not followed where it is a link, is the file
// Handle holds open.
bool IsNamed(int Handle, const char* FileName);
