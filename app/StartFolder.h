#pragma once

#include "AnsiString.h"

#include <optional>
#include <string_view>

// Makes Folder the current directory, so that the program works on the
// TEST.TXT and TEMP.DAT there exactly as if it had been started in it. On
// failure, or for an argument beginning with '-' (an unknown option), the
// directory stays as it was and the usage error is returned, naming Folder
// as given.
std::optional<AnsiString> EnterStartFolder(std::string_view Folder);
