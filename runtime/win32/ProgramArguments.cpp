#include "ProgramArguments.h"
#include "WideText.h"
#include <windows.h>
#include <shellapi.h>

// The command line split as the C library splits argv; argv itself where
// the system cannot split it.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
    int Count = 0;
    wchar_t** Wide = ::CommandLineToArgvW(::GetCommandLineW(), &Count);
    if (Wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> Arguments;
    Arguments.reserve(static_cast<std::size_t>(Count));
    for (int Each = 0; Each < Count; ++Each) Arguments.push_back(NarrowOf(Wide[Each]));
    ::LocalFree(Wide);
    return Arguments;
}
