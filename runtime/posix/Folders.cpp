#include "Folders.h"

#include <sys/stat.h>
#include <unistd.h>

NameLeadsTo WhatNameLeadsTo(const char* Name) {
    struct stat Info {};
    if (::stat(Name, &Info) != 0) return NameLeadsTo::Nothing;
    return S_ISDIR(Info.st_mode) ? NameLeadsTo::Folder : NameLeadsTo::File;
}

bool EnterFolder(const char* Folder) { return ::chdir(Folder) == 0; }
