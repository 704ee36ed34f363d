#pragma once

#include "AnsiString.h"

#include <cstdint>
#include <string_view>

// Texts of the errors that a table's content raises, naming where they stand.
namespace ConversionErrors {

AnsiString InvalidValue(std::string_view ShownToken, std::string_view FileName, std::int64_t Line);
AnsiString UnterminatedQuote(std::string_view FileName, std::int64_t Line);
AnsiString TooManyRows(std::string_view FileName);
AnsiString TooManyFields(std::string_view FileName);
// A setting of the environment whose value is not one of those Expected.
AnsiString InvalidSetting(std::string_view Name, std::string_view Value, std::string_view Expected);

}  // namespace ConversionErrors
