#pragma once

#include "AnsiString.h"

#include <cstdint>
#include <string_view>

// Characters that Trim removes: codes 0 to 32. The tokens of a table are trimmed
// of the same.
constexpr bool IsControlOrSpace(char Ch) { return static_cast<unsigned char>(Ch) <= 32; }

// S without leading and trailing characters of code 32 or less.
std::string_view Trim(std::string_view S);

// Parses S as an optional '+' or '-' and decimal digits within the signed
// 32-bit range; raises EConvertError otherwise.
std::int32_t StrToInt(std::string_view S);
bool TryStrToInt(std::string_view S, std::int32_t& Value);

// Signed decimal text of Value.
AnsiString IntToStr(std::int64_t Value);

// FileName made absolute from the current directory; as given when that
// cannot be found out.
AnsiString ExpandFileName(const AnsiString& FileName);

// True when FileName names an existing entry that is not a directory.
bool FileExists(const AnsiString& FileName);
