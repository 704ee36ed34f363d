#include "SysUtils.h"

#include "Exceptions.h"
#include "IntegerScanner.h"
#include "Messages.h"

#include <charconv>
#include <sys/stat.h>

std::string_view Trim(std::string_view S) {
    while (!S.empty() && IsControlOrSpace(S.front())) S.remove_prefix(1);
    while (!S.empty() && IsControlOrSpace(S.back())) S.remove_suffix(1);
    return S;
}

bool TryStrToInt(std::string_view S, std::int32_t& Value) {
    IntegerScanner Scanner;
    Scanner.Feed(S.data(), S.data() + S.size());
    return Scanner.Finish(Value);
}

std::int32_t StrToInt(std::string_view S) {
    std::int32_t Value = 0;
    if (!TryStrToInt(S, Value)) throw EConvertError(Messages::InvalidInteger(S));
    return Value;
}

AnsiString IntToStr(std::int64_t Value) {
    char Text[24];
    const auto Result = std::to_chars(Text, Text + sizeof Text, Value);
    return AnsiString(Text, Result.ptr);
}

bool FileExists(const AnsiString& FileName) {
    struct stat Info {};
    return ::stat(FileName.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}
