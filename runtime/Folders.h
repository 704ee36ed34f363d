#pragma once

#include <string>

// Names in the file tree, and the folder the process works in. Each call that
// fails leaves its error for LastSystemError (Handles.h).

// What a name leads to, through any links.
enum class NameLeadsTo {
    Nothing,  // no entry, or none that can be reached
    Folder,
    File,     // any entry other than a folder
};
NameLeadsTo WhatNameLeadsTo(const char* Name);

// Makes Folder the one the process works in; false where it cannot.
bool EnterFolder(const char* Folder);

// Name made absolute from the folder the process works in; empty where that
// cannot be found out.
std::string FullName(const char* Name);
