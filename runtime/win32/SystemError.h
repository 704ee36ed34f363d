#pragma once
// The errno value that stands for a Win32 error, so that the runtime's
// callers tell errors apart, and describe them, as on POSIX systems.
int ErrnoOf(unsigned long Win32Error);
// Leaves the last Win32 error, as its errno value, for LastSystemError.
void KeepLastError();
