#pragma once

#include "AnsiString.h"

#include <optional>
#include <string_view>

// Why Folder, as given on the command line, is not a folder to work in; empty
// when it is one. The usage error names Folder as given.
std::optional<AnsiString> NotAFolder(std::string_view Folder);

// Makes Folder, one that NotAFolder took, the current directory, so that the
// program works on the TEST.TXT and TEMP.DAT there exactly as if it had been
// started in it. On failure the directory stays as it was and the usage
// error is returned.
std::optional<AnsiString> EnterStartFolder(std::string_view Folder);
