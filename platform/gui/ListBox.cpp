#include "ListBox.h"

#include <QStyledItemDelegate>

namespace {

constexpr int kDefaultItemHeight = 13;

// Draws rows as usual but makes each exactly as high as the list box says.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit TFixedHeightDelegate(TListBox* ListBox) : QStyledItemDelegate(ListBox), FListBox(*ListBox) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), FListBox.itemHeight()};
    }

private:
    const TListBox& FListBox;
};

}  // namespace

TListBox::TListBox(QWidget* Parent)
    : QListView(Parent), Items(new TListBoxItems(this)), FItemHeight(kDefaultItemHeight) {
    setItemDelegate(new TFixedHeightDelegate(this));
    // All rows alike, so a view of a million rows measures one of them.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setModel(Items);
}

void TListBox::setItemHeight(int Height) {
    FItemHeight = Height;
    scheduleDelayedItemsLayout();
}
