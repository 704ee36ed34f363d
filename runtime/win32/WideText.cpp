/*
 * Converts text between UTF-16 and WTF-8 one code point at a time. NarrowOf joins surrogate pairs
 * and encodes each point through PutNarrow; WideOf decodes with PointAt and writes units through
 * PutWide, putting a replacement for each byte that cannot be decoded. WideName builds on WideOf
 * but turns such a byte into a failure.
 */
#include "WideText.h"
#include <cerrno>
#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighHalf(char32_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLowHalf(char32_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

// Takes a lone surrogate like any other point below 0x10000: 0xD800 becomes ED A0 80.
void PutNarrow(char32_t Point, std::string& Text) {
    if (Point < 0x80) {
        Text.push_back(static_cast<char>(Point));
    } else if (Point < 0x800) {
        Text.push_back(static_cast<char>(0xC0 | (Point >> 6)));
        Text.push_back(static_cast<char>(0x80 | (Point & 0x3F)));
    } else if (Point < 0x10000) {
        Text.push_back(static_cast<char>(0xE0 | (Point >> 12)));
        Text.push_back(static_cast<char>(0x80 | ((Point >> 6) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | (Point & 0x3F)));
    } else {
        Text.push_back(static_cast<char>(0xF0 | (Point >> 18)));
        Text.push_back(static_cast<char>(0x80 | ((Point >> 12) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | ((Point >> 6) & 0x3F)));
        Text.push_back(static_cast<char>(0x80 | (Point & 0x3F)));
    }
}

void PutWide(char32_t Point, std::wstring& Wide) {
    if (Point < 0x10000) {
        Wide.push_back(static_cast<wchar_t>(Point));
    } else {
        // The 20 bits left after the subtraction are split ten and ten: 0x1F600 gives 0xF600,
        // hence 0xD83D and 0xDE00.
        Point -= 0x10000;
        Wide.push_back(static_cast<wchar_t>(0xD800 + (Point >> 10)));
        Wide.push_back(static_cast<wchar_t>(0xDC00 + (Point & 0x3FF)));
    }
}

// The code point of the WTF-8 sequence at Text's start and its length in
// bytes; length 0 where none starts there. As UTF-8, but the three bytes of
// a surrogate are taken too.
char32_t PointAt(std::string_view Text, std::size_t& Length) {
    Length = 0;
    const auto Byte = [&Text](std::size_t At) { return static_cast<unsigned char>(Text[At]); };
    // Text must not be empty here; WideOf's loop condition sees to that.
    const unsigned char Lead = Byte(0);
    if (Lead < 0x80) {
        Length = 1;
        return Lead;
    }
    std::size_t Count = 0;
    char32_t Point = 0;
    // Only the second byte's range ever narrows, which is enough to refuse overlong forms and
    // points above 0x10FFFF.
    unsigned char SecondLow = 0x80, SecondHigh = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Count = 2, Point = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Count = 3, Point = Lead & 0x0F;
        // E0 9F BF would spell 0x7FF, which fits in two bytes.
        if (Lead == 0xE0) SecondLow = 0xA0;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Count = 4, Point = Lead & 0x07;
        if (Lead == 0xF0) SecondLow = 0x90;
        // F4 90 80 80 would spell 0x110000, past the last code point.
        if (Lead == 0xF4) SecondHigh = 0x8F;
    } else {
        return 0;
    }
    if (Text.size() < Count) return 0;
    for (std::size_t At = 1; At < Count; ++At) {
        const unsigned char Next = Byte(At);
        const unsigned char Low = At == 1 ? SecondLow : 0x80, High = At == 1 ? SecondHigh : 0xBF;
        if (Next < Low || Next > High) return 0;
        Point = (Point << 6) | (Next & 0x3F);
    }
    Length = Count;
    return Point;
}
}  // namespace

std::string NarrowOf(std::wstring_view Wide) {
    std::string Text;
    Text.reserve(Wide.size());
    for (std::size_t At = 0; At < Wide.size(); ++At) {
        const char32_t Unit = static_cast<char16_t>(Wide[At]);
        // A high half at the end, or before anything but a low half, goes to the other branch
        // alone.
        if (IsHighHalf(Unit) && At + 1 < Wide.size() && IsLowHalf(static_cast<char16_t>(Wide[At + 1]))) {
            const char32_t Low = static_cast<char16_t>(Wide[++At]);
            PutNarrow(0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00), Text);
        } else {
            PutNarrow(Unit, Text);
        }
    }
    return Text;
}

bool WideOf(std::string_view Text, std::wstring& Wide) {
    Wide.clear();
    // Enough for the whole result: no sequence yields more units than it has bytes.
    Wide.reserve(Text.size());
    bool Valid = true;
    while (!Text.empty()) {
        std::size_t Length = 0;
        const char32_t Point = PointAt(Text, Length);
        // Length, not Point, marks failure, since a zero byte is a valid point 0 of length 1.
        if (Length == 0) {
            Valid = false;
            PutWide(kReplacement, Wide);
            // Skipping a single byte keeps the loop moving and tries the next byte as a lead: a
            // cut-off E2 82 gives two U+FFFD.
            Length = 1;
        } else {
            PutWide(Point, Wide);
        }
        Text.remove_prefix(Length);
    }
    return Valid;
}

std::wstring WideOf(std::string_view Text) {
    std::wstring Wide;
    WideOf(Text, Wide);
    return Wide;
}

// FileName must be a null-terminated string. On failure Wide still holds the text with its
// replacements, so use it only after true.
bool WideName(const char* FileName, std::wstring& Wide) {
    if (WideOf(FileName, Wide)) return true;
    errno = EILSEQ;
    return false;
}
