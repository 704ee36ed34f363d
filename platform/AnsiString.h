#pragma once

#include <string>

// The 8-bit string used for file names, lines, tokens and report lines.
using AnsiString = std::string;
