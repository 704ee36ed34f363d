#pragma once

#include "ListBoxItems.h"

#include <QListView>

// A list of text lines, one row each, every row ItemHeight pixels high.
class TListBox : public QListView {
public:
    explicit TListBox(QWidget* Parent);

    TListBoxItems* const Items;

    void Clear() { Items->Clear(); }

    // Named as the form description's compiler expects.
    int itemHeight() const { return FItemHeight; }
    void setItemHeight(int Height);

private:
    int FItemHeight;
};
