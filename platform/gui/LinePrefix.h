#pragma once

#include <QString>

#include <string>
#include <string_view>

// A search text that lines are tested against, as a view's type-ahead does:
// does the line, as the view shows it, start with the text? ASCII is
// compared byte by byte; anything else as Qt compares strings.
class LinePrefix {
public:
    LinePrefix(const QString& Text, Qt::CaseSensitivity Case);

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
    bool CaseSensitive() const { return FCase == Qt::CaseSensitive; }

private:
    // Whether Ascii equals as many of the first bytes of the text, compared
    // as IsPrefixOf compares.
    bool MatchesBytes(std::string_view Ascii) const;

    QString FText;
    Qt::CaseSensitivity FCase;
    std::string FBytes;
    bool FAscii;
};
