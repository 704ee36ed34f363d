#pragma once

#include "ValueLineFormat.h"

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TLinePrefix;

// The lines of a list box. Texts are kept in one block, each line followed
// by '\n'; lines formed from numbers (see TValueLineFormat) are kept as the
// numbers, 4 bytes a line, and formed when a view asks for one. A view sees
// them through the model interface; its type-ahead search is answered from
// this compact form, never line by line through data(). An append that would
// take the list past 2147483647 lines raises Exception.
class TListBoxItems : public QAbstractListModel {
public:
    explicit TListBoxItems(QObject* Parent);
    ~TListBoxItems() override;

    int Count() const { return FCount; }

    // Removes every line and gives their memory back to the system.
    void Clear();

    // Appends Line as one item.
    void Add(std::string_view Line);

    // Appends the lines of Text, each ending in '\n'.
    void AddText(std::string_view Text);

    // Appends Count lines that Format forms from the indices FirstIndex on
    // (all of them from 0 to 2147483647) and the values that Fill writes to
    // the array of Count it is given. When Fill fails, none of them is
    // appended.
    template <class Filler>
    void AddValueLines(const TValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count, Filler&& Fill) {
        if (Count <= 0) return;
        auto Values = std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(Count));
        Fill(Values.get());
        AppendValueRun(Format, FirstIndex, Count, std::move(Values));
    }

    int rowCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    // Answers the views' type-ahead (a display text that starts with a
    // string, one hit) from the compact lines; anything else as Qt does.
    QModelIndexList match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                          Qt::MatchFlags Flags) const override;

private:
    // Consecutive items of one kind: text lines, from FEnds[FirstLine] on,
    // or lines formed from Values.
    struct TRun {
        int FirstItem;
        int Count;
        std::size_t FirstLine = 0;
        const TValueLineFormat* Format = nullptr;
        std::int32_t FirstIndex = 0;
        std::unique_ptr<std::int32_t[]> Values;
    };

    std::vector<TRun>::const_iterator RunOf(int Item) const;
    std::string Line(int Item) const;
    std::string_view TextLine(std::size_t Line) const;
    // The first item in [From, To) whose line starts with Prefix.
    int Find(const TLinePrefix& Prefix, int From, int To) const;

    void AppendText(std::string_view Text, bool WholeLine);
    void AppendValueRun(const TValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count,
                        std::unique_ptr<std::int32_t[]> Values);
    // Raises Exception when the list cannot take Added more lines.
    void CheckRoomFor(int Added) const;

    std::string FText;
    std::vector<std::size_t> FEnds;  // where each text line's '\n' is in FText
    std::vector<TRun> FRuns;
    int FCount = 0;
};
