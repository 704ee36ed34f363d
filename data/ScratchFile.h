#pragma once

#include "AnsiString.h"
#include "FileRelease.h"
#include "FileStream.h"

#include <cstdint>

// The scratch file's life: a file made anew under its name and held locked,
// and the file the name led to before, let go once this object is.
//
// Where FileName names a file, its lock is taken, and counts only while the
// name still leads to it; the name then goes to a new empty file, made
// without a name in the same folder and locked first, so that the earlier
// file's bytes (another hard link's, too) stay as they were, and its room
// can be freed later, off the caller's path, by the releaser asked for
// (FileRelease.h). Where the folder allows no such file or no change of the
// name, or the device is full and the earlier file has no other name, the
// earlier file is emptied in place instead; where descriptors, memory or
// processes run short, the error is raised and the earlier file left as it
// is, unless it is empty and so has nothing to lose. A symbolic link is
// refused, never followed. A write or Reserve short of room on the device
// releases the earlier file at once and tries again.
class ScratchFile final : public TFileStream {
public:
    // Raises EFCreateError, with "File is in use by another instance" while
    // another holder has the named file locked, which is left untouched.
    ScratchFile(const AnsiString& FileName, ReleaseBy EarlierRelease);
    // Closes the file, which unlocks it, before the earlier file is let go.
    ~ScratchFile() override;

    // Closes the file held, and makes the name's file anew as the
    // constructor does; the earliest file let go stays held, for release
    // once this object is gone.
    void Renew();

    std::int64_t Write(WritePart* Parts, int Count) override;

    // Asks the file system to reserve the blocks of Length bytes from
    // Offset, so that writes there later need not find room; the file's size
    // stays as it is. False where the file system or the free space refuses.
    bool Reserve(std::int64_t Offset, std::int64_t Length);

private:
    void MakeAnew();
    void Close();

    ReleaseBy FEarlierRelease;
    FileRelease FEarlier;
};
