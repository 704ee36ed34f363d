/*
 * Presents compactly stored lines as a Qt list model, making a QString of a line when a view asks
 * for its text. Type-ahead searches go to FLines with a QtLinePrefix instead of through data().
 */
#include "ListBoxItems.h"

#include "QtLinePrefix.h"
#include "QtText.h"

ListBoxItems::ListBoxItems(QObject* Parent) : QAbstractListModel(Parent) {}

ListBoxItems::~ListBoxItems() = default;

// Rows have no children, so a valid parent has none.
int ListBoxItems::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FLines.Count(); }

QVariant ListBoxItems::data(const QModelIndex& Index, int Role) const {
    if (Role != Qt::DisplayRole || !checkIndex(Index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(FLines.Line(Index.row()));
}

QModelIndexList ListBoxItems::match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                                     Qt::MatchFlags Flags) const {
    // A flag outside this set sends the search to Qt's own version.
    const int Answered = Qt::MatchTypeMask | Qt::MatchWrap | Qt::MatchCaseSensitive;
    const bool Typed = Role == Qt::DisplayRole && Hits == 1 && Start.isValid() && Start.model() == this &&
                       (Flags & Qt::MatchTypeMask) == Qt::MatchStartsWith && (Flags.toInt() & ~Answered) == 0 &&
                       Value.typeId() == QMetaType::QString;
    if (!Typed) return QAbstractListModel::match(Start, Role, Value, Hits, Flags);
    const QtLinePrefix Prefix(Value.toString(), Flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    int Found = FLines.Find(Prefix, Start.row(), FLines.Count());
    // With 10 lines and a start at row 6, the first search runs from 6 to 10 and this one from 0
    // to 6.
    if (Found < 0 && Flags & Qt::MatchWrap) Found = FLines.Find(Prefix, 0, Start.row());
    if (Found < 0) return {};
    return {index(Found)};
}
