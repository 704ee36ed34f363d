#pragma once

#ifdef _WIN32
#include "win32/WideText.h"

#include <string>
#include <string_view>

// Text as one argument of a command line, in the quoting that
// CommandLineToArgvW and the C library's start undo: backslashes double
// only before a quote, which they escape, and before the closing quote.
inline std::wstring QuotedArgument(std::wstring_view Text) {
    std::wstring Out = L"\"";
    std::size_t Backslashes = 0;
    for (const wchar_t Ch : Text) {
        if (Ch == L'\\') {
            ++Backslashes;
            continue;
        }
        Out.append(Ch == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
        Backslashes = 0;
        Out += Ch;
    }
    Out.append(2 * Backslashes, L'\\');
    return Out + L"\"";
}

// The same for UTF-8 text, through the program's own passage to UTF-16.
inline std::wstring QuotedArgument(std::string_view Text) { return QuotedArgument(WideOf(Text)); }
#endif
