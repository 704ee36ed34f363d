/*
 * Shows a list whose rows share one height, so positions come from arithmetic with FRowHeight
 * instead of a stored layout. The vertical scroll bar's value is the index of the top row. RowAt
 * turns a viewport y into a row and RowsRect turns rows into pixels; painting, hit testing and
 * selection rest on these two. A changed height or font schedules a new layout, and
 * updateGeometries fits the scroll ranges to the row count and the viewport.
 */
#include "ListBox.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kDefaultItemHeight = 13;

// Draws rows as usual but makes each exactly as high as the list box's rows.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(TListBox* ListBox) : QStyledItemDelegate(ListBox), FListBox(*ListBox) {}

    // The width still comes from the item's text; only the height is replaced.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), FListBox.RowHeight()};
    }

private:
    const TListBox& FListBox;
};

// Half the int range leaves callers room to add or subtract a little, as RowsRect does with its -
// 1, without overflow.
int ClampToInt(std::int64_t Value) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
}

}  // namespace

TListBox::TListBox(QWidget* Parent)
    : QListView(Parent), TControl(static_cast<QWidget&>(*this)), Items(new ListBoxItems(this)), FItemHeight(kDefaultItemHeight),
      FRowHeight(kDefaultItemHeight) {
    setItemDelegate(new FixedHeightDelegate(this));
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setModel(Items);
}

void TListBox::setItemHeight(int Height) {
    // At least 1, because RowsShown and RowAt divide by the row height that follows from it.
    FItemHeight = std::max(1, Height);
    FollowFont();
}

void TListBox::FollowFont() {
    // An item height of 13 with a 17-pixel font gives rows of 17; with a 10-pixel font, 13.
    // FItemHeight stays as set, so a smaller font later brings the rows back down.
    FRowHeight = std::max(FItemHeight, fontMetrics().height());
    scheduleDelayedItemsLayout();
}

void TListBox::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::FontChange) FollowFont();
    QListView::changeEvent(Event);
}

int TListBox::Rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int TListBox::TopRow() const { return verticalScrollBar()->value(); }

// A viewport of 100 pixels with 13-pixel rows shows 7 whole rows. The minimum of one keeps paging
// moving in a very low viewport.
int TListBox::RowsShown() const { return std::max(1, viewport()->height() / FRowHeight); }

int TListBox::RowAt(int Y) const {
    // Rounds down above the viewport too: with 13-pixel rows, y from -13 to -1 is the row before
    // the top one and -14 the row before that. Plain division would put -1 in the top row. The
    // result may lie outside the list, so callers limit it.
    return ClampToInt(std::int64_t{TopRow()} + (Y < 0 ? -1 - (-1 - Y) / FRowHeight : Y / FRowHeight));
}

int TListBox::ContentWidth() const {
    if (Rows() == 0) return viewport()->width();
    // Measures row 0 alone, so the cost does not grow with the list.
    return std::max(viewport()->width(), sizeHintForIndex(IndexOfRow(0)).width());
}

QModelIndex TListBox::IndexOfRow(int Row) const { return model()->index(Row, modelColumn(), rootIndex()); }

QRect TListBox::RowsRect(int First, int Last, int Width) const {
    // With top row 10 and height 13, row 12 gets Top 26 and Bottom 39, so it covers pixels 26 to
    // 38. The corner points of a QRect are inclusive, hence the - 1 on width and bottom. 64-bit
    // products keep far-off rows from overflowing.
    const std::int64_t Top = (std::int64_t{First} - TopRow()) * FRowHeight;
    const std::int64_t Bottom = (std::int64_t{Last} + 1 - TopRow()) * FRowHeight;
    return QRect(QPoint(-horizontalOffset(), ClampToInt(Top)),
                 QPoint(Width - 1 - horizontalOffset(), ClampToInt(Bottom) - 1));
}

QRect TListBox::visualRect(const QModelIndex& Index) const {
    if (!Index.isValid() || Index.parent() != rootIndex() || isIndexHidden(Index)) return {};
    return RowsRect(Index.row(), Index.row(), ContentWidth());
}

QModelIndex TListBox::indexAt(const QPoint& Point) const {
    const int Row = RowAt(Point.y());
    const int X = Point.x() + horizontalOffset();
    // A negative y is refused by itself, since in a scrolled list RowAt would give it a real row
    // above the viewport.
    if (Point.y() < 0 || Row >= Rows() || X < 0 || X >= ContentWidth()) return {};
    return IndexOfRow(Row);
}

void TListBox::scrollTo(const QModelIndex& Index, ScrollHint Hint) {
    if (!Index.isValid()) return;
    const int Row = Index.row();
    const int Shown = RowsShown();
    int Top = TopRow();
    switch (Hint) {
    case PositionAtTop: Top = Row; break;
    case PositionAtBottom: Top = Row - Shown + 1; break;
    case PositionAtCenter: Top = Row - Shown / 2; break;
    case EnsureVisible:
        // A row already in full view moves nothing. With Top 10 and 7 rows shown, row 17 is just
        // below, so Top becomes 11 and rows 11 to 17 show. Values out of range are left to the
        // scroll bar to limit.
        if (Row < Top) Top = Row;
        else if (Row >= Top + Shown) Top = Row - Shown + 1;
        break;
    }
    verticalScrollBar()->setValue(Top);
}

void TListBox::doItemsLayout() {
    // Not QListView's layout, which keeps positions for every row.
    QAbstractItemView::doItemsLayout();
}

void TListBox::updateGeometries() {
    const int Shown = RowsShown();
    // With 100 rows and 7 shown the maximum is 93, which puts rows 93 to 99 in view. A list that
    // fits gets an empty range.
    verticalScrollBar()->setRange(0, std::max(0, Rows() - Shown));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(Shown);
    const int Width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - Width));
    horizontalScrollBar()->setSingleStep(std::max(1, Width / 20));
    horizontalScrollBar()->setPageStep(Width);
    // QListView's version is passed over, as it would set the ranges from its own layout.
    QAbstractItemView::updateGeometries();
}

// The vertical bar counts rows, not pixels, so the viewport is redrawn whole instead of being
// shifted.
void TListBox::scrollContentsBy(int /*Dx*/, int /*Dy*/) { viewport()->update(); }

int TListBox::horizontalOffset() const { return horizontalScrollBar()->value(); }

int TListBox::verticalOffset() const { return ClampToInt(std::int64_t{TopRow()} * FRowHeight); }

QModelIndex TListBox::moveCursor(CursorAction Action, Qt::KeyboardModifiers /*Modifiers*/) {
    const int Count = Rows();
    if (Count == 0) return {};
    const QModelIndex Current = currentIndex();
    // Without a current row, the first movement key goes to row 0 whichever it is.
    if (!Current.isValid()) return IndexOfRow(0);
    const std::int64_t Row = Current.row();
    std::int64_t Next = Row;
    switch (Action) {
    case MoveUp:
    case MovePrevious: Next = Row - 1; break;
    case MoveDown:
    case MoveNext: Next = Row + 1; break;
    case MovePageUp: Next = Row - RowsShown(); break;
    case MovePageDown: Next = Row + RowsShown(); break;
    case MoveHome: Next = 0; break;
    case MoveEnd: Next = Count - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    // With 100 rows and 7 shown, page down from row 97 gives 104, limited to 99.
    return IndexOfRow(static_cast<int>(std::clamp<std::int64_t>(Next, 0, Count - 1)));
}

void TListBox::setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Command) {
    const QRect Area = Rect.normalized();
    // Only the vertical extent counts; a row is selected wherever the rectangle lies across it.
    const int First = std::max(0, RowAt(Area.top()));
    const int Last = std::min(Rows() - 1, RowAt(Area.bottom()));
    if (First > Last) {
        // The empty selection is still passed on, so that a command that clears takes effect when
        // no row is hit.
        selectionModel()->select(QItemSelection(), Command);
        return;
    }
    selectionModel()->select(QItemSelection(IndexOfRow(First), IndexOfRow(Last)), Command);
}

QRegion TListBox::visualRegionForSelection(const QItemSelection& Selection) const {
    const int First = TopRow();
    // One row more than fits whole, to take in a row cut off at the bottom edge. Ranges are cut to
    // these rows, so a huge selection costs no more than the visible part.
    const int Last = First + RowsShown();
    const int Width = ContentWidth();
    QRegion Region;
    for (const QItemSelectionRange& Range : Selection) {
        if (!Range.isValid() || Range.parent() != rootIndex()) continue;
        const int Top = std::max(First, Range.top());
        const int Bottom = std::min(Last, Range.bottom());
        if (Top <= Bottom) Region += RowsRect(Top, Bottom, Width);
    }
    return Region;
}

void TListBox::paintEvent(QPaintEvent* Event) {
    QStyleOptionViewItem Option;
    initViewItemOption(&Option);
    const QStyle::State State = Option.state;
    const QModelIndex Current = currentIndex();
    const bool Focus = (hasFocus() || viewport()->hasFocus()) && Current.isValid();
    const QModelIndex Hover = underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    QPainter Painter(viewport());
    const int Width = ContentWidth();  // measured once: it lays out row 0's text
    const int Last = std::min(Rows() - 1, RowAt(Event->rect().bottom()));
    for (int Row = std::max(0, RowAt(Event->rect().top())); Row <= Last; ++Row) {
        const QModelIndex Index = IndexOfRow(Row);
        if (isIndexHidden(Index)) continue;
        // Option is shared by the rows, so each starts again from the view's own state.
        Option.state = State;
        Option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(Index));
        Option.state.setFlag(QStyle::State_HasFocus, Focus && Index == Current);
        Option.state.setFlag(QStyle::State_MouseOver, Index == Hover);
        Option.rect = RowsRect(Row, Row, Width);
        itemDelegateForIndex(Index)->paint(&Painter, Option, Index);
    }
}

void TListBox::TellAccessibility(QAccessible::Event Kind, const QModelIndex& Index) {
    if (!QAccessible::isActive() || !Index.isValid()) return;
    QAccessibleEvent Event(this, Kind);
    // Assistive technology gets the row number as the child's index.
    Event.setChild(Index.row());
    QAccessible::updateAccessibility(&Event);
}

void TListBox::selectionChanged(const QItemSelection& Selected, const QItemSelection& Deselected) {
    // value(0) on an empty list gives an invalid index, which TellAccessibility ignores.
    TellAccessibility(QAccessible::SelectionAdd, Selected.indexes().value(0));
    TellAccessibility(QAccessible::SelectionRemove, Deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(Selected, Deselected);
}

void TListBox::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
    // Moving the current row in a list without the focus must not be announced as a focus change.
    if (hasFocus()) TellAccessibility(QAccessible::Focus, Current);
    QAbstractItemView::currentChanged(Current, Previous);
}
