#include "WideText.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Text) {
    if (Text.empty()) return {};
    const int Size = static_cast<int>(Text.size());
    const int Units = ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Units);
    return Wide;
}

std::string Utf8FromWide(std::wstring_view Text) {
    if (Text.empty()) return {};
    const int Size = static_cast<int>(Text.size());
    const int Bytes = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(Bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Narrow.data(), Bytes, nullptr, nullptr);
    return Narrow;
}
