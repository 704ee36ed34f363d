/*
 * Shows lines that the window itself does not store: the system's list box knows only their
 * number, and each row is drawn from Items when it is needed. Row height follows the asked height,
 * the resolution and the font. Copying, Home, End and type-ahead are handled here on the keyboard
 * messages, the latter three by finding a line and passing it to Select, which also tells the
 * form.
 */
#include "ListBox.h"

#include "Form.h"
#include "WideLinePrefix.h"
#include "WindowMessages.h"
#include "win32/WideText.h"

#include <algorithm>

namespace {

constexpr int kDefaultItemHeight = 13;
constexpr int kTextIndent = 2;
// A pause longer than this between two characters starts a new search.
constexpr LONG kTypeAheadPause = 1000;

// LBS_NODATA requires a fixed-height owner-drawn list without strings or sorting, so DrawItem must
// supply every text.
constexpr DWORD kListStyle =
    WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;

}  // namespace

TListBox::TListBox(TForm* Parent)
    : TComponent(Parent), TControl(*Parent, L"LISTBOX", kListStyle), Items(new ListBoxItems(Handle())), FItems(Items),
      FItemHeight(kDefaultItemHeight) {}

void TListBox::ItemHeight(int Height) {
    FItemHeight = std::max(1, Height);
    FollowRowHeight();
}

void TListBox::FollowDpi(UINT Dpi, HFONT Font) {
    FDpi = Dpi;
    FFont = Font;
    TControl::FollowDpi(Dpi, Font);
    FollowRowHeight();
}

void TListBox::FollowRowHeight() {
    int FontHeight = 0;
    // The font is measured in the window's own device context, and the object selected before is
    // put back before the context is released.
    if (const HDC Context = ::GetDC(Handle())) {
        const HGDIOBJ Before = FFont ? ::SelectObject(Context, FFont) : nullptr;
        TEXTMETRICW Metrics{};
        if (::GetTextMetricsW(Context, &Metrics)) FontHeight = Metrics.tmHeight;
        if (Before) ::SelectObject(Context, Before);
        ::ReleaseDC(Handle(), Context);
    }
    // The font's height is already in device pixels, so only the asked height is scaled. At 96
    // dots per inch, 13 with a font 16 pixels high gives rows of 16. The message takes at most
    // 255.
    const int Height = std::max(Scaled(FItemHeight, FDpi), FontHeight);
    ::SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, std::min(Height, 255));
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

bool TListBox::DrawItem(const DRAWITEMSTRUCT& Item) {
    const bool Selected = (Item.itemState & ODS_SELECTED) != 0;
    ::FillRect(Item.hDC, &Item.rcItem, ::GetSysColorBrush(Selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list with the focus is drawn with item -1, which as an unsigned number is beyond
    // any count, so no text is looked up.
    if (Item.itemID < static_cast<UINT>(Items->Count())) {
        const std::wstring Text = WideOf(Items->Lines().Line(static_cast<int>(Item.itemID)));
        ::SetBkMode(Item.hDC, TRANSPARENT);
        ::SetTextColor(Item.hDC, ::GetSysColor(Selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT Place = Item.rcItem;
        Place.left += Scaled(kTextIndent, FDpi);
        ::DrawTextW(Item.hDC, Text.c_str(), static_cast<int>(Text.size()), &Place,
                    DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
    }
    if (Item.itemState & ODS_FOCUS) ::DrawFocusRect(Item.hDC, &Item.rcItem);
    return true;
}

LRESULT TListBox::Message(UINT Code, WPARAM W, LPARAM L) {
    switch (Code) {
    case WM_KEYDOWN:
        if (W == 'C' && ::GetKeyState(VK_CONTROL) < 0) {
            CopyCurrentLine();
            return 0;
        }
        // The count is checked so that End in an empty list does not select line -1.
        if ((W == VK_END || W == VK_HOME) && Items->Count() > 0) {
            Select(W == VK_END ? Items->Count() - 1 : 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // Control characters, such as the 3 that Ctrl+C produces after its key message, are not
        // text to search for.
        if (W < L' ') break;
        TypeAhead(static_cast<wchar_t>(W), ::GetMessageTime());
        return 0;
    }
    return Default(Code, W, L);
}

void TListBox::CopyCurrentLine() {
    const LRESULT Current = ::SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    // With no line selected the answer is negative and nothing is copied.
    if (Current < 0 || Current >= Items->Count()) return;
    const std::wstring Text = WideOf(Items->Lines().Line(static_cast<int>(Current)));
    const HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t));
    if (!Block) return;
    auto* Copy = static_cast<wchar_t*>(::GlobalLock(Block));
    std::copy(Text.begin(), Text.end(), Copy);
    Copy[Text.size()] = L'\0';
    ::GlobalUnlock(Block);
    if (!::OpenClipboard(Handle())) {
        ::GlobalFree(Block);
        return;
    }
    ::EmptyClipboard();
    // On success the clipboard owns the block and it must not be freed; only a refused block is
    // still ours.
    if (!::SetClipboardData(CF_UNICODETEXT, Block)) ::GlobalFree(Block);
    ::CloseClipboard();
}

void TListBox::TypeAhead(wchar_t Typed, LONG Time) {
    if (Time - FTypedAt > kTypeAheadPause) FTyped.clear();
    FTypedAt = Time;
    FTyped.push_back(Typed);
    const int Count = Items->Count();
    if (Count == 0) return;
    const int Current = std::max(0, static_cast<int>(::SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
    // A first character looks past the current line, so that typing it again goes on to the next.
    const int From = FTyped.size() == 1 ? (Current + 1) % Count : Current;
    const WideLinePrefix Prefix(FTyped);
    int Found = Items->Lines().Find(Prefix, From, Count);
    if (Found < 0) Found = Items->Lines().Find(Prefix, 0, From);
    if (Found >= 0) Select(Found);
}

// LB_SETCURSEL sends no LBN_SELCHANGE by itself, so the notification is sent here, as if the user
// had picked the line.
void TListBox::Select(int Line) {
    ::SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Line), 0);
    ::SendMessageW(::GetParent(Handle()), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Handle()), LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Handle()));
}
