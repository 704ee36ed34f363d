#pragma once

#include "Control.h"
#include "ListBoxItems.h"

#include <QAccessible>
#include <QListView>

// A list of text lines, one row each, every row ItemHeight pixels high, or
// as high as a line of the list's font where that is more. Rows are laid
// out by arithmetic on their index, so a list of any length costs
// the view nothing per row; the vertical scroll bar moves by whole rows.
class TListBox : public QListView, public TControl {
public:
    explicit TListBox(QWidget* Parent);

    ListBoxItems* const Items;

    void Clear() { Items->Clear(); }

    // Named as the form description's compiler expects.
    int itemHeight() const { return FItemHeight; }
    void setItemHeight(int Height);
    // The height of every row: ItemHeight, or more for a larger font.
    int RowHeight() const { return FRowHeight; }

    QRect visualRect(const QModelIndex& Index) const override;
    void scrollTo(const QModelIndex& Index, ScrollHint Hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& Point) const override;
    void doItemsLayout() override;

protected:
    void changeEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void paintEvent(QPaintEvent* Event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
    void setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) override;
    QRegion visualRegionForSelection(const QItemSelection& Selection) const override;
    void updateGeometries() override;
    void selectionChanged(const QItemSelection& Selected, const QItemSelection& Deselected) override;
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

private:
    int Rows() const;
    int TopRow() const;
    // Rows that fit in the viewport whole; at least one.
    int RowsShown() const;
    int RowAt(int Y) const;
    int ContentWidth() const;
    QModelIndex IndexOfRow(int Row) const;
    // The rows of [First, Last] as they stand in the viewport, Width wide.
    QRect RowsRect(int First, int Last, int Width) const;
    void TellAccessibility(QAccessible::Event Kind, const QModelIndex& Index);
    void FollowFont();

    int FItemHeight;
    int FRowHeight;
};
