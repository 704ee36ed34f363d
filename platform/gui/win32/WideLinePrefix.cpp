/*
 * Lower cases the prefix once, at construction, and each line as it is tested.
 */
#include "WideLinePrefix.h"

#include "win32/WideText.h"

#include <windows.h>

namespace {

std::wstring Lower(std::wstring Text) {
    // LCMapStringEx fails on a length of 0; lower casing in place fits because the mapping keeps
    // the length.
    if (!Text.empty()) {
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, Text.data(), static_cast<int>(Text.size()), Text.data(),
                        static_cast<int>(Text.size()), nullptr, nullptr, 0);
    }
    return Text;
}

// wchar_t is 16 bits on Windows, so units copy one to one.
std::u16string CodeUnits(const std::wstring& Text) { return std::u16string(Text.begin(), Text.end()); }

}  // namespace

WideLinePrefix::WideLinePrefix(const std::wstring& Text) : LinePrefix(CodeUnits(Lower(Text)), false), FLower(Lower(Text)) {}

bool WideLinePrefix::TextStartsWith(std::string_view Line) const {
    return Lower(WideOf(Line)).starts_with(FLower);
}
