/*
 * Tests what a name leads to and makes names full.
 */
#include "SysUtils.h"

#include "Folders.h"

bool FileExists(const AnsiString& FileName) { return WhatNameLeadsTo(FileName.c_str()) == NameLeadsTo::File; }

AnsiString ExpandFileName(const AnsiString& FileName) {
    const std::string Full = FullName(FileName.c_str());
    // An empty Full gives the name back unchanged.
    return Full.empty() ? FileName : Full;
}
