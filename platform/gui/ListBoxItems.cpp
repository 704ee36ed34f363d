#include "ListBoxItems.h"

#include "QtText.h"

TListBoxItems::TListBoxItems(QObject* Parent) : QAbstractListModel(Parent) {}

void TListBoxItems::Clear() {
    beginResetModel();
    FText.clear();
    FEnds.clear();
    FPublished = 0;
    endResetModel();
}

int TListBoxItems::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FPublished; }

QVariant TListBoxItems::data(const QModelIndex& Index, int Role) const {
    if (Role != Qt::DisplayRole || !checkIndex(Index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(Line(Index.row()));
}

std::string_view TListBoxItems::Line(int Index) const {
    const std::size_t Begin = Index == 0 ? 0 : FEnds.at(static_cast<std::size_t>(Index) - 1) + 1;
    return std::string_view(FText).substr(Begin, FEnds.at(static_cast<std::size_t>(Index)) - Begin);
}

void TListBoxItems::Store(std::string_view Text) {
    std::size_t End = FText.size();
    FText.append(Text);
    while ((End = FText.find('\n', End)) != std::string::npos) FEnds.push_back(End++);
}

void TListBoxItems::Publish() {
    if (FPublished == Count()) return;
    beginInsertRows(QModelIndex(), FPublished, Count() - 1);
    FPublished = Count();
    endInsertRows();
}
