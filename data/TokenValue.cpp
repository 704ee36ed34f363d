#include "TokenValue.h"

#include "SysUtils.h"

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
    if (Length > Room && !Blank) FCut = true;
}

AnsiString TokenValue::ShownText() const {
    // Cut short, the text is the trimmed token's first bytes, its blanks included.
    if (FCut) return FShown + "...";
    return AnsiString(Trim(FShown));
}
