/*
 * Trims text and converts between decimal text and integers, with TryStrToInt doing the parsing
 * for StrToInt.
 */
#include "SysUtils.h"

#include "Exceptions.h"
#include "Messages.h"

#include <charconv>

std::string_view Trim(std::string_view S) {
    while (!S.empty() && IsControlOrSpace(S.front())) S.remove_prefix(1);
    while (!S.empty() && IsControlOrSpace(S.back())) S.remove_suffix(1);
    return S;
}

bool TryStrToInt(std::string_view S, std::int32_t& Value) {
    // from_chars takes a '-' but no '+'.
    if (S.starts_with('+')) {
        S.remove_prefix(1);
        // Without this, "+-5" would go on as "-5" and pass.
        if (S.starts_with('-')) return false;
    }
    const char* End = S.data() + S.size();
    const auto [Stop, Error] = std::from_chars(S.data(), End, Value);
    // Stop short of End means trailing characters: "12a" fails here, though Value is already 12.
    return Error == std::errc() && Stop == End;
}

std::int32_t StrToInt(std::string_view S) {
    std::int32_t Value = 0;
    if (!TryStrToInt(S, Value)) throw EConvertError(Messages::InvalidInteger(S));
    return Value;
}

AnsiString IntToStr(std::int64_t Value) {
    // The longest result, "-9223372036854775808", has 20 characters.
    char Text[24];
    const auto Result = std::to_chars(Text, Text + sizeof Text, Value);
    return AnsiString(Text, Result.ptr);
}
