#pragma once

#ifdef _WIN32
#include <string>
#include <windows.h>

// UTF-8 text in the UTF-16 of the Win32 calls.
inline std::wstring Widened(const std::string& Text) {
    std::wstring Wide(Text.size(), L'\0');
    Wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()),
                                                               Wide.data(), static_cast<int>(Wide.size()))));
    return Wide;
}

// Text as one argument of a command line, in the quoting that
// CommandLineToArgvW and the C library's start undo.
inline std::wstring QuotedArgument(const std::string& Text) {
    std::wstring Out = L"\"";
    std::size_t Backslashes = 0;
    for (const wchar_t Ch : Widened(Text)) {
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
#endif
