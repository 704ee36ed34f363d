#pragma once
#include <string>
#include <string_view>

// The one passage between the program's text, UTF-8, and the UTF-16 of the
// Win32 calls. It is WTF-8: a UTF-16 code unit that is half of no pair,
// which a name on Windows may hold, stands as the three bytes that UTF-8
// would give its code point, so that every name read from the system comes
// back to it as it was, and shows in a message as the \xHH of those bytes,
// which are not valid UTF-8.

// Wide in WTF-8.
std::string NarrowOf(std::wstring_view Wide);

// Text in UTF-16; false where a byte is not part of valid WTF-8, which then
// stands as U+FFFD.
bool WideOf(std::string_view Text, std::wstring& Wide);

// Text in UTF-16 to be shown, a byte outside WTF-8 as U+FFFD.
std::wstring WideOf(std::string_view Text);

// FileName in UTF-16 for a Win32 call; false, with the error EILSEQ for
// LastSystemError, where its bytes spell no UTF-16 name.
bool WideName(const char* FileName, std::wstring& Wide);
