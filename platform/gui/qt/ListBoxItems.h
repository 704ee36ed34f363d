#pragma once

#include "CompactLines.h"

#include <QAbstractListModel>

#include <cstdint>
#include <string_view>

// The lines of a list box, kept as CompactLines keeps them; a view sees
// them through the model interface, and its type-ahead search is answered
// from the compact form, never line by line through data().
class ListBoxItems : public QAbstractListModel, private LinesWatcher {
public:
    explicit ListBoxItems(QObject* Parent);
    ~ListBoxItems() override;

    int Count() const { return FLines.Count(); }
    void Clear() { FLines.Clear(); }
    void Add(std::string_view Line) { FLines.Add(Line); }
    void AddText(std::string_view Text) { FLines.AddText(Text); }
    template <class Filler>
    void AddValueLines(const ValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count, Filler&& Fill) {
        FLines.AddValueLines(Format, FirstIndex, Count, std::forward<Filler>(Fill));
    }

    static constexpr std::int32_t kValuesASlab = CompactLines::kValuesASlab;

    int rowCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    // Answers the views' type-ahead (a display text that starts with a
    // string, one hit) from the compact lines; anything else as Qt does.
    QModelIndexList match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                          Qt::MatchFlags Flags) const override;

private:
    void Resetting() override { beginResetModel(); }
    void WasReset() override { endResetModel(); }
    void Inserting(int First, int Last) override { beginInsertRows(QModelIndex(), First, Last); }
    void Inserted() override { endInsertRows(); }

    CompactLines FLines{*this};
};
