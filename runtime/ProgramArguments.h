#pragma once

#include <string>
#include <vector>

// The arguments the program was started with, its name first, as UTF-8
// text: argv's bytes where the system hands them over so; on Windows the
// command line's UTF-16, since argv there is in the ANSI code page, which
// cannot spell every name.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);
