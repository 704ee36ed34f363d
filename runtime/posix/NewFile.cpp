#include "NewFile.h"

#include "Handles.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder that FileName's entry is in.
std::string FolderOf(const char* FileName) {
    const std::string Name = FileName;
    const std::size_t Slash = Name.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Name.substr(0, Slash);
}

}  // namespace

int OpenNamedFile(const char* FileName, bool Create) {
    const int Flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (Create ? O_CREAT | O_EXCL : 0);
    return AboveStandardStreams(::open(FileName, Flags, 0666));
}

bool IsSymbolicLink(const char* FileName) {
    struct stat Info {};
    return ::lstat(FileName, &Info) == 0 && S_ISLNK(Info.st_mode);
}

int MakeNamelessFile(const char* FileName) {
    return AboveStandardStreams(::open(FolderOf(FileName).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
}

bool GiveName(int Handle, const char* FileName) {
    const std::string Self = "/proc/self/fd/" + std::to_string(Handle);
    if (::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, FileName, AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc, a process with the right to do so names the handle itself.
    return errno == ENOENT && ::linkat(Handle, "", AT_FDCWD, FileName, AT_EMPTY_PATH) == 0;
}

bool RemoveName(const char* FileName) { return ::unlink(FileName) == 0; }

bool EmptyInPlace(int Handle) { return ::ftruncate(Handle, 0) == 0; }

bool ReadFileFacts(int Handle, FileFacts& Facts) {
    struct stat Info {};
    if (::fstat(Handle, &Info) != 0) return false;
    Facts.Size = Info.st_size;
    Facts.Names = static_cast<long long>(Info.st_nlink);
    return true;
}

bool IsNameTaken(int Error) { return Error == EEXIST; }

bool IsNameMissing(int Error) { return Error == ENOENT; }

bool IsLinkRefused(int Error) { return Error == ELOOP; }

bool IsShortOfSpace(int Error) { return Error == ENOSPC || Error == EDQUOT; }

bool IsNewFileRefused(int Error) {
    switch (Error) {
    case EROFS:   // a read-only folder
    case EACCES:  // a folder that may not be written, or a name that may not change
    case EPERM:
    case EBUSY:
    case EOPNOTSUPP:  // a file system without files made without a name
    case EISDIR:      // a kernel without them
    case EINVAL:
        return true;
    default:
        return false;
    }
}

// Past the file size limit the kernel sends SIGXFSZ, whose default action
// ends the process; ignored, the write fails with EFBIG.
void ReportFileSizeLimitAsError() {
    struct sigaction Current {};
    if (::sigaction(SIGXFSZ, nullptr, &Current) == 0 && Current.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

bool ReserveRoom(int Handle, long long Offset, long long Length) {
    return ::fallocate(Handle, FALLOC_FL_KEEP_SIZE, Offset, Length) == 0;
}
