/*
 * Builds the message texts and leaves raising them to the caller. The errors tied to a line end in
 * the suffix from Where, and the two limits share OverLimit, so each kind keeps one wording.
 */
#include "ConversionErrors.h"

#include "Messages.h"
#include "SysUtils.h"

#include <limits>

namespace ConversionErrors {

namespace {
AnsiString Where(std::string_view FileName, std::int64_t Line) {
    AnsiString Text = " (";
    Text.append(FileName).append(", line ").append(IntToStr(Line)).append(")");
    return Text;
}

AnsiString OverLimit(std::string_view FileName, std::string_view What) {
    AnsiString Text(FileName);
    // For rows this gives "TEST.TXT has more rows than 2147483647", the largest signed 32-bit
    // value.
    Text.append(" has more ").append(What).append(" than ")
        .append(IntToStr(std::numeric_limits<std::int32_t>::max()));
    return Text;
}
}  // namespace

AnsiString InvalidValue(std::string_view ShownToken, std::string_view FileName, std::int64_t Line) {
    return Messages::InvalidInteger(ShownToken) + Where(FileName, Line);
}

AnsiString UnterminatedQuote(std::string_view FileName, std::int64_t Line) {
    return "Quoted value has no closing quote" + Where(FileName, Line);
}

AnsiString TooManyRows(std::string_view FileName) { return OverLimit(FileName, "rows"); }

AnsiString TooManyFields(std::string_view FileName) { return OverLimit(FileName, "fields"); }

AnsiString InvalidSetting(std::string_view Name, std::string_view Value, std::string_view Expected) {
    AnsiString Text(Name);
    // Expected must read on after "it takes", as in: RAWDATAFILE_THREADS="99" is not a valid
    // setting: it takes a whole number from 1 to 64.
    Text.append("=\"").append(Value).append("\" is not a valid setting: it takes ").append(Expected);
    return Text;
}

}  // namespace ConversionErrors
