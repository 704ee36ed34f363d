/*
 * Answers through stat, chdir and std::filesystem, with failure shown in the result.
 */
#include "Folders.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

NameLeadsTo WhatNameLeadsTo(const char* Name) {
    struct stat Info {};
    // stat follows links, so a dangling link counts as Nothing.
    if (::stat(Name, &Info) != 0) return NameLeadsTo::Nothing;
    return S_ISDIR(Info.st_mode) ? NameLeadsTo::Folder : NameLeadsTo::File;
}

bool EnterFolder(const char* Folder) { return ::chdir(Folder) == 0; }

std::string FullName(const char* Name) {
    std::error_code Error;
    // Resolves no links and needs no existing file: in /a, "b" becomes "/a/b".
    const std::filesystem::path Full = std::filesystem::absolute(Name, Error);
    return Error ? std::string() : Full.string();
}
