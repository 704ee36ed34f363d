/*
 * Tells whether two names, or a descriptor and a name, lead to the same file by comparing volume
 * serial number and file index, not spelling. Names are opened for the question and closed again.
 * What cannot be opened or asked counts as different, so false also covers failure.
 */
#include "FileIdentity.h"
#include "FileIdentityOf.h"
#include "WideText.h"
#include <io.h>
#include <windows.h>

namespace {
// FileName opened only to ask who it is, through links where Follow says so.
bool IdentityOfName(const char* FileName, bool Follow, FileIdentityOf& Identity) {
    // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW would not open folders.
    const DWORD Flags = FILE_FLAG_BACKUP_SEMANTICS | (Follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    std::wstring Name;
    if (!WideName(FileName, Name)) return false;
    const HANDLE File = ::CreateFileW(Name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, Flags, nullptr);
    if (File == INVALID_HANDLE_VALUE) return false;
    const bool Known = IdentityOfHandle(File, Identity);
    ::CloseHandle(File);
    return Known;
}
}  // namespace

bool IdentityOfHandle(void* Native, FileIdentityOf& Identity) {
    BY_HANDLE_FILE_INFORMATION Info{};
    if (!::GetFileInformationByHandle(static_cast<HANDLE>(Native), &Info)) return false;
    Identity.Volume = Info.dwVolumeSerialNumber;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32. A high half
    // of 1 and a low half of 2 give 0x100000002.
    Identity.Index = (static_cast<unsigned long long>(Info.nFileIndexHigh) << 32) | Info.nFileIndexLow;
    return true;
}

bool SameFile(const char* FileName, const char* OtherName) {
    FileIdentityOf One, Other;
    return IdentityOfName(FileName, true, One) && IdentityOfName(OtherName, true, Other) && One == Other;
}

bool IsFile(int Handle, const char* FileName) {
    FileIdentityOf Held, Named;
    return IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)), Held) &&
           IdentityOfName(FileName, true, Named) && Held == Named;
}

// Unlike IsFile, this does not follow a link at FileName: a link to the open file gives false, as
// the link has an identity of its own.
bool IsNamed(int Handle, const char* FileName) {
    FileIdentityOf Held, Named;
    return IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(Handle)), Held) &&
           IdentityOfName(FileName, false, Named) && Held == Named;
}
