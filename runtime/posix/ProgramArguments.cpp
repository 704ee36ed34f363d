/*
 * Copies argv into strings, its bytes needing no conversion here.
 */
#include "ProgramArguments.h"

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) { return {argv, argv + argc}; }
