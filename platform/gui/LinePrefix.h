#pragma once

#include <string>
#include <string_view>

// A search text that lines are tested against, as a list's type-ahead does:
// does the line, as the list shows it, start with the text? ASCII is
// compared byte by byte; anything else as the window system compares
// strings, which a derived class says.
class LinePrefix {
public:
    LinePrefix(const LinePrefix&) = delete;
    LinePrefix& operator=(const LinePrefix&) = delete;

    // Whether Line, in the system's code page and without its '\n', starts
    // with the text.
    bool IsPrefixOf(std::string_view Line) const;

    // Whether the text starts with Ascii, compared as IsPrefixOf compares.
    bool StartsWith(std::string_view Ascii) const;

    // Whether every line that is ASCII fails the test: the text, case folded
    // where that is asked for, is not ASCII.
    bool MissesAscii() const { return !FAscii; }

    // The text as bytes, lower case where case does not count; ASCII only.
    const std::string& Bytes() const { return FBytes; }
    bool CaseSensitive() const { return FCaseSensitive; }

protected:
    // Compared is the text as it is compared: case folded where case does
    // not count, in UTF-16 code units.
    LinePrefix(std::u16string_view Compared, bool CaseSensitive);
    ~LinePrefix() = default;

    // Whether Line, not ASCII where it is compared, starts with the text as
    // the window system compares strings.
    virtual bool TextStartsWith(std::string_view Line) const = 0;

private:
    // Whether Ascii equals as many of the first bytes of the text, compared
    // as IsPrefixOf compares.
    bool MatchesBytes(std::string_view Ascii) const;

    bool FCaseSensitive;
    std::string FBytes;
    bool FAscii;
};
