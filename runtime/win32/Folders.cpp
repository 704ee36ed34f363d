#include "Folders.h"
#include "FullPath.h"
#include "SystemError.h"
#include "WideText.h"
#include <windows.h>

namespace {
// Whether Name opens, asked for no access, so that nothing is read or changed.
bool Opens(const std::wstring& Name) {
    const HANDLE Entry = ::CreateFileW(Name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (Entry == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(Entry);
    return true;
}
}  // namespace

// An entry whose attributes the system cannot tell but which opens (wine's
// for a FIFO) is a file.
NameLeadsTo WhatNameLeadsTo(const char* Name) {
    std::wstring Wide;
    if (!WideName(Name, Wide)) return NameLeadsTo::Nothing;
    const DWORD Attributes = ::GetFileAttributesW(Wide.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES) {
        return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NameLeadsTo::Folder : NameLeadsTo::File;
    }
    const DWORD Error = ::GetLastError();
    if (Error != ERROR_FILE_NOT_FOUND && Error != ERROR_PATH_NOT_FOUND && Opens(Wide)) return NameLeadsTo::File;
    ::SetLastError(Error);
    KeepLastError();
    return NameLeadsTo::Nothing;
}

bool EnterFolder(const char* Folder) {
    std::wstring Wide;
    if (!WideName(Folder, Wide)) return false;
    if (::SetCurrentDirectoryW(Wide.c_str())) return true;
    KeepLastError();
    return false;
}

std::wstring FullWideName(const std::wstring& Name) {
    std::wstring Full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = ::GetFullPathNameW(Name.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
        if (Length == 0) return {};
        if (Length < Full.size()) {
            Full.resize(Length);
            return Full;
        }
        Full.resize(Length);  // the room it takes, its terminating zero included
    }
}

std::string FullName(const char* Name) {
    std::wstring Wide;
    if (!WideName(Name, Wide)) return {};
    const std::wstring Full = FullWideName(Wide);
    return Full.empty() ? std::string() : NarrowOf(Full);
}
