#pragma once

#include "CommandLine.h"

#include <string>
#include <string_view>

// What the window program does alike on every system, once its command line
// is read.
namespace WindowSteps {

inline constexpr const char* kProgram = "rawdatafile";

// The usage, Options standing before the folder, then Note, if any, after
// what the program does.
std::string Usage(std::string_view Options, std::string_view Note);

// With the application object made and connected: the folder of Line
// entered, the standard streams checked against its files, the settings
// read and the main form made. The exit code where a step refuses, the
// refusal shown; 0 when the main form is ready to run.
int PrepareMainForm(const CommandLine& Line);

// The answer to --help or --version, with its exit code.
int Answer(CommandLine::Request Ask, const std::string& Usage);

}  // namespace WindowSteps
