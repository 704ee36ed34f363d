#include "TokenValue.h"

#include "SysUtils.h"

namespace {

// The length of Text without a UTF-8 character that its last bytes begin but
// do not end, so that a cut never leaves part of one.
std::size_t WithoutCutCharacter(const AnsiString& Text) {
    for (std::size_t Back = 1; Back <= 3 && Back <= Text.size(); ++Back) {
        const auto Byte = static_cast<unsigned char>(Text[Text.size() - Back]);
        if ((Byte & 0xC0) == 0x80) continue;  // within a character
        const std::size_t Length = Byte >= 0xF0 ? 4 : Byte >= 0xE0 ? 3 : Byte >= 0xC0 ? 2 : 1;
        return Length > Back ? Text.size() - Back : Text.size();
    }
    return Text.size();
}

}  // namespace

void TokenValue::Feed(const char* P, const char* Last) {
    if (!FStarted) {
        while (P != Last && IsControlOrSpace(*P)) ++P;
        if (P == Last) return;
        FStarted = true;
    }
    while (P != Last) {
        const char* Text = P;
        while (P != Last && !IsControlOrSpace(*P)) ++P;
        if (P != Text) {
            // Blanks are fed only once text follows them: trailing ones are trimmed.
            if (FHeldBlank) FInteger.Feed(' ');
            FHeldBlank = false;
            FInteger.Feed(Text, P);
            Show(Text, P, false);
        }
        const char* Blanks = P;
        while (P != Last && IsControlOrSpace(*P)) ++P;
        if (P != Blanks) {
            FHeldBlank = true;
            Show(Blanks, P, true);
        }
    }
}

void TokenValue::Show(const char* First, const char* Last, bool Blank) {
    const auto Room = kShownLimit - FShown.size();
    const auto Length = static_cast<std::size_t>(Last - First);
    FShown.append(First, Length < Room ? Length : Room);
    // Blanks alone mark no cut, since they may turn out to be trailing; text that follows finds no
    // room left and marks it then.
    if (Length > Room && !Blank) FCut = true;
}

AnsiString TokenValue::ShownText() const {
    // Cut short, the text is the trimmed token's first bytes, its blanks
    // included, up to the last whole character.
    if (FCut) return FShown.substr(0, WithoutCutCharacter(FShown)) + "...";
    return AnsiString(Trim(FShown));
}
