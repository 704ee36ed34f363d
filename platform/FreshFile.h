#pragma once

#include "AnsiString.h"

// A file newly made empty under its name and locked, and the file that the
// name led to before, if it had to be let go.
struct FreshFile {
    int Handle = -1;   // open for reading and writing, locked (flock) while open
    int Earlier = -1;  // nameless now and still locked; -1 when there was none
};

// The creation rule of the scratch file. Where FileName names a file, its
// lock is taken, and counts only while the name still leads to it; the name
// then goes to a new empty file, made without a name in the same folder and
// locked first, so that the earlier file's bytes (another hard link's, too)
// stay as they were, and its pages can be freed later, off the caller's path.
// Where the folder allows no such file or no change of the name, or the
// device is full and the earlier file has no other name, the earlier file is
// emptied in place instead; where descriptors, memory or processes run
// short, the error is raised and the earlier file left as it is, unless it
// is empty and so has nothing to lose. A symbolic
// link is refused, never followed. Raises EFCreateError, with "File is in use by another instance"
// while another holder has the named file locked, which is left untouched.
FreshFile OpenFresh(const AnsiString& FileName);
