#include "VisibleText.h"

#include <cstddef>

namespace {

bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts Text, 0 when its first
// byte starts none: overlong forms, surrogates and code points past U+10FFFF
// are not valid.
std::size_t SequenceLength(std::string_view Text) {
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(0);
    std::size_t Length = 0;
    // The range allowed for the second byte, which some lead bytes narrow: E0 80 would start an
    // overlong form, ED A0 a surrogate and F4 90 a code point past U+10FFFF.
    unsigned char SecondLow = 0x80, SecondHigh = 0xBF;
    if (Lead < 0x80) return 1;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        if (Lead == 0xE0) SecondLow = 0xA0;
        if (Lead == 0xED) SecondHigh = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        if (Lead == 0xF0) SecondLow = 0x90;
        if (Lead == 0xF4) SecondHigh = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off by the end of the text is not read
    // beyond it.
    if (Text.size() < Length || Byte(1) < SecondLow || Byte(1) > SecondHigh) return 0;
    for (std::size_t I = 2; I < Length; ++I) {
        if (!IsContinuation(Byte(I))) return 0;
    }
    return Length;
}

// Codes 0 to 31 and 127, and U+0080 to U+009F (C2 80 to C2 9F); the line
// and paragraph separators U+2028 and U+2029 (E2 80 A8, E2 80 A9); and the
// bidirectional embeddings, overrides and isolates, which reorder what
// follows them, U+202A to U+202E (E2 80 AA to E2 80 AE) and U+2066 to
// U+2069 (E2 81 A6 to E2 81 A9).
bool IsControl(std::string_view Character) {
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Character[I]); };
    switch (Character.size()) {
    case 1:
        return Byte(0) < 0x20 || Byte(0) == 0x7F;
    case 2:
        return Byte(0) == 0xC2 && Byte(1) <= 0x9F;
    case 3:
        return Byte(0) == 0xE2 && ((Byte(1) == 0x80 && Byte(2) >= 0xA8 && Byte(2) <= 0xAE) ||
                                   (Byte(1) == 0x81 && Byte(2) >= 0xA6 && Byte(2) <= 0xA9));
    default:
        return false;
    }
}

void AppendEscaped(AnsiString& Out, unsigned char Byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    Out.append("\\x").push_back(kDigits[Byte >> 4]);
    Out.push_back(kDigits[Byte & 0x0F]);
}

}  // namespace

AnsiString VisibleText(std::string_view Text) {
    AnsiString Out;
    Out.reserve(Text.size());
    // A backslash waits for what follows: doubled before what would read as
    // an escape with it, as itself elsewhere (so that a Windows path reads as
    // one).
    bool BackslashWaits = false;
    const auto Follow = [&](char Next) {
        if (BackslashWaits) Out.append(Next == 'x' || Next == '\\' ? "\\\\" : "\\");
        BackslashWaits = false;
    };
    while (!Text.empty()) {
        const std::size_t Length = SequenceLength(Text);
        const std::string_view Character = Text.substr(0, Length == 0 ? 1 : Length);
        if (Length == 0 || IsControl(Character)) {
            Follow('\\');
            for (const char Byte : Character) AppendEscaped(Out, static_cast<unsigned char>(Byte));
        } else {
            Follow(Character.front());
            if (Character == "\\") {
                BackslashWaits = true;
            } else {
                Out.append(Character);
            }
        }
        Text.remove_prefix(Character.size());
    }
    Follow('\0');
    return Out;
}
