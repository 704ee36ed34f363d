#pragma once

#include "AnsiString.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line both programs take asks for: the work, in the one
// folder given or in the current directory, or --help or --version alone.
struct CommandLine {
    enum class Request { Work, Help, Version };
    Request Ask = Request::Work;
    std::optional<std::string> Folder;  // as given
    AnsiString Fault;                   // the usage error; empty when there is none
};

// How many arguments from Argument on a toolkit takes as its own options (0:
// none), so that they are passed over.
using ToolkitOptions = int (*)(std::string_view Argument);

// Reads argv[1] to argv[argc - 1], arguments of Toolkit's passed over; after
// "--" every argument is taken as a folder. The faults: an option that is not
// the program's, more than one folder, an option given with another
// argument, and a folder that is not one.
CommandLine ReadCommandLine(int argc, const char* const* argv, ToolkitOptions Toolkit = nullptr);

// The same for the arguments as ProgramArguments gives them, the program's
// name first.
CommandLine ReadCommandLine(const std::vector<std::string>& Arguments);

// The answer to --help, Usage, or to --version, "Program VERSION", on
// standard output. Raises Exception when standard output fails.
void PrintAnswer(CommandLine::Request Ask, std::string_view Program, std::string_view Usage);

// "Program: Fault", then Usage, on standard error.
void PrintUsageError(std::string_view Program, std::string_view Fault, std::string_view Usage);
