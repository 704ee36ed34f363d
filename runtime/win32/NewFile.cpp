#include "NewFile.h"
#include "Descriptors.h"
#include "FullPath.h"
#include "SystemError.h"
#include "WideText.h"
#include <cerrno>
#include <io.h>
#include <cstring>
#include <string>
#include <windows.h>

// The classes of SetFileInformationByHandle since Windows 10 1709, which
// mingw's headers do not name yet, and their flags.
namespace {
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kDoNotDelete = 0x0, kDelete = 0x1, kPosixSemantics = 0x2, kOnClose = 0x8;
constexpr DWORD kRenamePosixSemantics = 0x2;

HANDLE Native(int Handle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)); }

bool SetDisposition(HANDLE File, DWORD Flags) { return ::SetFileInformationByHandle(File, kDispositionInfoEx, &Flags, sizeof Flags); }

// What every file of the rule is opened with: the right to read, write,
// rename and delete, shared with all of them, so that another instance opens
// it and meets the lock, and the earlier file stays readable without a name.
constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE | DELETE;
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsReparsePoint(HANDLE File) {
    FILE_ATTRIBUTE_TAG_INFO Tag{};
    return ::GetFileInformationByHandleEx(File, FileAttributeTagInfo, &Tag, sizeof Tag) &&
           (Tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

int Failed(int Error) {
    errno = Error;
    return -1;
}
}  // namespace

int OpenNamedFile(const char* FileName, bool Create) {
    std::wstring Name;
    if (!WideName(FileName, Name)) return -1;
    const HANDLE File = ::CreateFileW(Name.c_str(), kAccess, kSharing, nullptr, Create ? CREATE_NEW : OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (File == INVALID_HANDLE_VALUE) {
        KeepLastError();
        // CreateFile refuses a folder as access denied.
        const DWORD Attributes = ::GetFileAttributesW(Name.c_str());
        if (errno == EACCES && Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            errno = EISDIR;
        }
        return -1;
    }
    if (IsReparsePoint(File)) {
        ::CloseHandle(File);
        return Failed(ELOOP);
    }
    return HandleOf(File, false);
}

bool IsSymbolicLink(const char* FileName) {
    std::wstring Name;
    if (!WideName(FileName, Name)) return false;
    const DWORD Attributes = ::GetFileAttributesW(Name.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A name of its own beside FileName, deleted by the system with its last
// handle. Where the system cannot later clear that deletion, none: the rule
// then empties the earlier file in place.
int MakeNamelessFile(const char* FileName) {
    std::wstring Own;
    if (!WideName(FileName, Own)) return -1;
    Own += L"." + std::to_wstring(::GetCurrentProcessId()) + L"." + std::to_wstring(::GetTickCount64()) + L".new";
    const HANDLE File = ::CreateFileW(Own.c_str(), kAccess, kSharing, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (File == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return -1;
    }
    if (!SetDisposition(File, kDelete | kOnClose)) {
        ::CloseHandle(File);
        return Failed(EOPNOTSUPP);
    }
    return HandleOf(File, false);
}

bool GiveName(int Handle, const char* FileName) {
    std::wstring Name;
    if (!WideName(FileName, Name)) return false;
    const std::wstring Full = FullWideName(Name);
    if (Full.empty()) {
        KeepLastError();
        return false;
    }
    const std::size_t Bytes = Full.size() * sizeof(wchar_t);
    std::string Buffer(sizeof(FILE_RENAME_INFO) + Bytes, '\0');
    auto* Rename = reinterpret_cast<FILE_RENAME_INFO*>(Buffer.data());
    Rename->Flags = kRenamePosixSemantics;  // fails where the name is taken
    Rename->FileNameLength = static_cast<DWORD>(Bytes);
    std::memcpy(Rename->FileName, Full.data(), Bytes);
    const HANDLE File = Native(Handle);
    if (!::SetFileInformationByHandle(File, kRenameInfoEx, Rename, static_cast<DWORD>(Buffer.size())) ||
        !SetDisposition(File, kDoNotDelete | kOnClose)) {
        KeepLastError();
        return false;
    }
    return true;
}

// The name goes at once, the file open elsewhere staying readable without it.
bool RemoveName(const char* FileName) {
    std::wstring Name;
    if (!WideName(FileName, Name)) return false;
    const HANDLE File = ::CreateFileW(Name.c_str(), DELETE, kSharing, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (File == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return false;
    }
    const bool Removed = SetDisposition(File, kDelete | kPosixSemantics);
    if (!Removed) KeepLastError();
    ::CloseHandle(File);
    return Removed;
}

bool EmptyInPlace(int Handle) { return SetHandleSize(Handle, 0); }

bool ReadFileFacts(int Handle, FileFacts& Facts) {
    BY_HANDLE_FILE_INFORMATION Info{};
    if (!::GetFileInformationByHandle(Native(Handle), &Info)) {
        KeepLastError();
        return false;
    }
    Facts.Size = (static_cast<long long>(Info.nFileSizeHigh) << 32) | Info.nFileSizeLow;
    Facts.Names = Info.nNumberOfLinks;
    return true;
}

bool IsNameTaken(int Error) { return Error == EEXIST; }
bool IsNameMissing(int Error) { return Error == ENOENT; }
bool IsLinkRefused(int Error) { return Error == ELOOP; }
bool IsShortOfSpace(int Error) { return Error == ENOSPC; }

bool IsNewFileRefused(int Error) { return Error == EROFS || Error == EACCES || Error == EOPNOTSUPP; }

// Windows has no file size limit that ends a process.
void ReportFileSizeLimitAsError() {}

// The allocation grows only where it is below the end of the reserved stretch.
bool ReserveRoom(int Handle, long long Offset, long long Length) {
    FILE_ALLOCATION_INFO Room{};
    Room.AllocationSize.QuadPart = Offset + Length;
    return ::SetFileInformationByHandle(Native(Handle), FileAllocationInfo, &Room, sizeof Room);
}
