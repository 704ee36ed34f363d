#pragma once

#include "AnsiString.h"
#include "IntegerScanner.h"

#include <cstdint>

// The value of one token, fed its characters (quotes already removed) in
// pieces of any size: trimmed of characters of code 32 or less at both ends,
// then read as an integer. Memory stays constant however long the token is.
class TokenValue {
public:
    void Feed(const char* First, const char* Last);
    void Feed(char Ch) { Feed(&Ch, &Ch + 1); }

    bool Result(std::int32_t& Value) const { return FInteger.Result(Value); }

    // The trimmed text for messages; when long, its first kShownLimit bytes
    // as they stand, less a UTF-8 character they would cut, and "...".
    AnsiString ShownText() const;

private:
    void Show(const char* First, const char* Last, bool Blank);

    static constexpr std::size_t kShownLimit = 40;

    IntegerScanner FInteger;
    AnsiString FShown;
    bool FStarted = false;
    bool FHeldBlank = false;
    bool FCut = false;
};
