#pragma once

#include "Component.h"
#include "Control.h"
#include "ListBoxItems.h"

#include <memory>
#include <string>

class TForm;

// A list of text lines, one row each, every row ItemHeight pixels high (at
// 96 dots per inch), or as high as a line of the list's font where that is
// more: the system's LISTBOX with no data of its own, which draws the rows
// it shows from Items, so that a list of any length costs it nothing per
// row. Typing selects the next line that starts with what was typed;
// Ctrl+C copies the current line.
class TListBox : public TComponent, public TControl {
public:
    explicit TListBox(TForm* Parent);

    ListBoxItems* const Items;

    void Clear() { Items->Clear(); }

    int ItemHeight() const { return FItemHeight; }
    void ItemHeight(int Height);

    void FollowDpi(UINT Dpi, HFONT Font) override;
    bool DrawItem(const DRAWITEMSTRUCT& Item) override;

protected:
    LRESULT Message(UINT Code, WPARAM W, LPARAM L) override;

private:
    // Selects the line that the typed text Typed, the latest character
    // included, leads to.
    void TypeAhead(wchar_t Typed, LONG Time);
    void CopyCurrentLine();
    // Makes Line the current line, shown, as a key that moves there does.
    void Select(int Line);
    void FollowRowHeight();

    std::unique_ptr<ListBoxItems> FItems;
    int FItemHeight;
    UINT FDpi = 96;
    HFONT FFont = nullptr;
    std::wstring FTyped;
    LONG FTypedAt = 0;
};
