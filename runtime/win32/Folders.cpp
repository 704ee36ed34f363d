#include "Folders.h"
#include "SystemError.h"
#include <windows.h>

NameLeadsTo WhatNameLeadsTo(const char* Name) {
    const DWORD Attributes = ::GetFileAttributesA(Name);
    if (Attributes == INVALID_FILE_ATTRIBUTES) {
        KeepLastError();
        return NameLeadsTo::Nothing;
    }
    return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NameLeadsTo::Folder : NameLeadsTo::File;
}

bool EnterFolder(const char* Folder) {
    if (::SetCurrentDirectoryA(Folder)) return true;
    KeepLastError();
    return false;
}
