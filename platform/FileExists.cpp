/*
 * True only where WhatNameLeadsTo classes the name as a file.
 */
#include "SysUtils.h"

#include "Folders.h"

bool FileExists(const AnsiString& FileName) { return WhatNameLeadsTo(FileName.c_str()) == NameLeadsTo::File; }
