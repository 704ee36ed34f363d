#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; the Win32 calls take UTF-16. Bytes that
// are not UTF-8 become U+FFFD, unpaired surrogates too the other way.
std::wstring WideFromUtf8(std::string_view Text);
std::string Utf8FromWide(std::wstring_view Text);
