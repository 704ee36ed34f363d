/*
 * Compares what stat reports; a failed call gives false, so a missing file matches nothing.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

namespace {

// Inode numbers repeat across devices: inode 12 on device 1 and on device 2 are two files.
bool SameInode(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

}  // namespace

bool SameFile(const char* FileName, const char* OtherName) {
    struct stat Info {}, Other {};
    return ::stat(FileName, &Info) == 0 && ::stat(OtherName, &Other) == 0 && SameInode(Info, Other);
}

bool IsFile(int Handle, const char* FileName) {
    struct stat Info {}, Named {};
    return ::fstat(Handle, &Info) == 0 && ::stat(FileName, &Named) == 0 && SameInode(Info, Named);
}

// lstat describes a link itself, so a symbolic link to the held file gives false.
bool IsNamed(int Handle, const char* FileName) {
    struct stat Held {}, Named {};
    return ::fstat(Handle, &Held) == 0 && ::lstat(FileName, &Named) == 0 && SameInode(Held, Named);
}
