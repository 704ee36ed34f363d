/*
 * Tests whether lines start with a search text: byte by byte while the text and the compared part
 * of the line are ASCII, and through the derived class's TextStartsWith otherwise.
 */
#include "LinePrefix.h"

#include <algorithm>

namespace {

char LowerAscii(char Byte) { return Byte >= 'A' && Byte <= 'Z' ? static_cast<char>(Byte - 'A' + 'a') : Byte; }

}  // namespace

LinePrefix::LinePrefix(std::u16string_view Compared, bool CaseSensitive) : FCaseSensitive(CaseSensitive), FAscii(true) {
    FBytes.reserve(Compared.size());
    for (const char16_t Unit : Compared) {
        if (Unit >= 0x80) FAscii = false;
        // Narrowing loses units from 0x80 up, but FAscii is then false, which keeps these bytes
        // out of the comparisons.
        FBytes.push_back(static_cast<char>(Unit));
    }
}

bool LinePrefix::IsPrefixOf(std::string_view Line) const {
    const std::size_t Compared = std::min(Line.size(), FBytes.size());
    bool Ascii = FAscii;
    // Bytes past the compared part do not count: a line of "ab" followed by non-ASCII is still
    // compared bytewise with "ab".
    for (std::size_t I = 0; Ascii && I < Compared; ++I) Ascii = static_cast<unsigned char>(Line[I]) < 0x80;
    if (!Ascii) return TextStartsWith(Line);
    return Line.size() >= FBytes.size() && MatchesBytes(Line.substr(0, FBytes.size()));
}

bool LinePrefix::StartsWith(std::string_view Ascii) const {
    return FAscii && Ascii.size() <= FBytes.size() && MatchesBytes(Ascii);
}

bool LinePrefix::MatchesBytes(std::string_view Ascii) const {
    for (std::size_t I = 0; I < Ascii.size(); ++I) {
        const char Byte = CaseSensitive() ? Ascii[I] : LowerAscii(Ascii[I]);
        if (Byte != FBytes[I]) return false;
    }
    return true;
}
