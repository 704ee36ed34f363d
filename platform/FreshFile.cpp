#include "FreshFile.h"

#include "Exceptions.h"
#include "Handles.h"
#include "Messages.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each try after the first follows a change of the name by another holder,
// who then holds the new file: the next try nearly always finds it in use.
constexpr int kTries = 64;

[[noreturn]] void ThrowCreateError(const AnsiString& FileName, const AnsiString& Reason) {
    throw EFCreateError(Messages::CannotCreateFile(FileName, Reason));
}

bool IsSymbolicLink(const AnsiString& FileName) {
    struct stat Info {};
    return ::lstat(FileName.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

[[noreturn]] void ThrowOpenError(const AnsiString& FileName, int Error) {
    ThrowCreateError(FileName, Error == ELOOP && IsSymbolicLink(FileName) ? Messages::SymbolicLink()
                                                                          : Messages::SystemReason(Error));
}

// The file FileName names, for reading and writing, never through a link;
// -1 with errno.
int OpenNamed(const AnsiString& FileName, int MoreFlags) {
    return AboveStandardStreams(::open(FileName.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | MoreFlags, 0666));
}

bool IsNamed(int Handle, const AnsiString& FileName) {
    struct stat Held {}, Named {};
    return ::fstat(Handle, &Held) == 0 && ::lstat(FileName.c_str(), &Named) == 0 && Held.st_dev == Named.st_dev &&
           Held.st_ino == Named.st_ino;
}

// Takes Handle's lock; false, with Handle closed, where the name moved. A
// holder may have given the name to a new file since Handle was opened, so
// the lock counts, and so does another's ("in use"), only while FileName
// still names Handle's file.
bool TakeLock(int Handle, const AnsiString& FileName) {
    const bool Locked = ::flock(Handle, LOCK_EX | LOCK_NB) == 0;
    const int Error = errno;
    if (!Locked && Error != EWOULDBLOCK) {
        ::close(Handle);
        ThrowCreateError(FileName, Messages::SystemReason(Error));
    }
    const bool Named = IsNamed(Handle, FileName);
    if (Locked && Named) return true;
    ::close(Handle);
    if (Named) ThrowCreateError(FileName, Messages::FileInUse());
    return false;
}

int EmptiedInPlace(int Handle, const AnsiString& FileName) {
    if (::ftruncate(Handle, 0) != 0) {
        const int Error = errno;
        ::close(Handle);
        ThrowCreateError(FileName, Messages::SystemReason(Error));
    }
    return Handle;
}

// The folder that FileName's entry is in.
std::string FolderOf(const AnsiString& FileName) {
    const std::string Name = FileName.c_str();
    const std::size_t Slash = Name.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// Gives the file Handle, made without a name, the name FileName; fails where
// the name is taken.
bool GiveName(int Handle, const AnsiString& FileName) {
    const std::string Self = "/proc/self/fd/" + std::to_string(Handle);
    if (::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, FileName.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc, a process with the right to do so names the handle itself.
    return errno == ENOENT && ::linkat(Handle, "", AT_FDCWD, FileName.c_str(), AT_EMPTY_PATH) == 0;
}

// A new file where FileName names none; -1 where another made one meanwhile.
FreshFile TryCreate(const AnsiString& FileName) {
    const int Made = OpenNamed(FileName, O_CREAT | O_EXCL);
    if (Made < 0) {
        if (errno == EEXIST) return {};
        ThrowOpenError(FileName, errno);
    }
    // Between the open and the lock another instance may take the file.
    if (!TakeLock(Made, FileName)) return {};
    return {Made, -1};
}

// Whether Error, raised by the making or the naming of a new file in the
// folder of Earlier, leaves Earlier to be emptied in place: where the folder
// allows no new file or no change of a name; where Earlier is empty, with no
// bytes to lose (as the instance's own file is, made by its first Reset);
// and where the device is full and Earlier has no other name, whose room is
// then what the run needs. A shortage of descriptors, memory or processes
// otherwise passes, and so leaves Earlier's bytes to its other names.
bool MayEmptyInPlace(int Earlier, int Error) {
    switch (Error) {
    case EROFS:   // a read-only folder
    case EACCES:  // a folder that may not be written, or a name that may not change
    case EPERM:
    case EBUSY:
    case EOPNOTSUPP:  // a file system without files made without a name
    case EISDIR:      // a kernel without them
    case EINVAL:
    case EXDEV:
    case EMLINK:
        return true;
    default:
        break;
    }
    struct stat Info {};
    if (::fstat(Earlier, &Info) != 0) return false;
    return Info.st_size == 0 || ((Error == ENOSPC || Error == EDQUOT) && Info.st_nlink == 1);
}

// Earlier emptied in place where Error allows it, else let go and Error raised.
int EmptiedInPlaceAfter(int Earlier, int Error, const AnsiString& FileName) {
    if (MayEmptyInPlace(Earlier, Error)) return EmptiedInPlace(Earlier, FileName);
    ::close(Earlier);
    ThrowCreateError(FileName, Messages::SystemReason(Error));
}

// The locked file Earlier, named FileName, replaced by a new one made without
// a name and locked before it takes the name, so that no other instance can
// take it; a run cut short here leaves the earlier file, or none. Earlier is
// emptied in place where the new file cannot be made or named, as
// MayEmptyInPlace tells; -1 where another instance took the name meanwhile.
FreshFile TryReplace(int Earlier, const AnsiString& FileName) {
    const int Made = AboveStandardStreams(::open(FolderOf(FileName).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (Made < 0) return {EmptiedInPlaceAfter(Earlier, errno, FileName), -1};
    if (::flock(Made, LOCK_EX | LOCK_NB) != 0 || ::unlink(FileName.c_str()) != 0) {
        const int Error = errno;
        ::close(Made);
        return {EmptiedInPlaceAfter(Earlier, Error, FileName), -1};
    }
    if (GiveName(Made, FileName)) return {Made, Earlier};
    const int Error = errno;
    ::close(Made);
    ::close(Earlier);
    if (Error == EEXIST) return {};
    ThrowCreateError(FileName, Messages::SystemReason(Error));
}

// One try: the fresh file, or none where the name moved meanwhile.
FreshFile TryOpenFresh(const AnsiString& FileName) {
    const int Earlier = OpenNamed(FileName, 0);
    if (Earlier < 0) {
        if (errno == ENOENT) return TryCreate(FileName);
        ThrowOpenError(FileName, errno);
    }
    if (!TakeLock(Earlier, FileName)) return {};
    // Anything but a regular file is emptied in place, and fails to be as before.
    if (!IsRegularHandle(Earlier)) return {EmptiedInPlace(Earlier, FileName), -1};
    return TryReplace(Earlier, FileName);
}

}  // namespace

FreshFile OpenFresh(const AnsiString& FileName) {
    for (int Try = 0; Try < kTries; ++Try) {
        const FreshFile File = TryOpenFresh(FileName);
        if (File.Handle >= 0) return File;
    }
    ThrowCreateError(FileName, Messages::FileInUse());
}
