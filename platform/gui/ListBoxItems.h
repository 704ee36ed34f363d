#pragma once

#include "ValueLineFormat.h"

#include <QAbstractListModel>

#include <algorithm>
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

    // Removes every line. The memory of value lines is kept for the lines
    // of the next AddValueLines to take, which spares both the freeing and
    // the first touch of fresh memory when a list is filled again; that call
    // gives back what it does not take. All other memory goes back to the
    // system at once.
    void Clear();

    // Appends Line as one item.
    void Add(std::string_view Line);

    // Appends the lines of Text, each ending in '\n'.
    void AddText(std::string_view Text);

    // Appends Count lines that Format forms from the indices FirstIndex on
    // (all of them from 0 to 2147483647) and their values. The values are
    // kept in pieces of at most kValuesAPiece, so that a long list never
    // asks for its memory in one block: Fill(First, Size, Values) writes the
    // values of the lines First to First + Size - 1, counted from 0, to
    // Values. When memory runs out or Fill fails, none of them is appended.
    template <class Filler>
    void AddValueLines(const TValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count, Filler&& Fill) {
        const TSpareGiver GiveBackSpare{*this};
        if (Count <= 0) return;
        CheckValueLines(FirstIndex, Count);
        std::vector<TRun> Pieces;
        Pieces.reserve(static_cast<std::size_t>((std::int64_t{Count} + kValuesAPiece - 1) / kValuesAPiece));
        for (std::int32_t First = 0; First < Count;) {
            const std::int32_t Size = std::min(kValuesAPiece, Count - First);
            TRun Piece{First, Size, 0, &Format, FirstIndex + First, TakeValues(Size)};
            Fill(First, Size, Piece.Values.get());
            Pieces.push_back(std::move(Piece));
            First += Size;
        }
        AppendValueRuns(Count, std::move(Pieces));
    }

    static constexpr std::int32_t kValuesAPiece = 1 << 20;

    int rowCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    // Answers the views' type-ahead (a display text that starts with a
    // string, one hit) from the compact lines; anything else as Qt does.
    QModelIndexList match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                          Qt::MatchFlags Flags) const override;

private:
    using TValues = std::unique_ptr<std::int32_t[]>;

    // Consecutive items of one kind: text lines, from FEnds[FirstLine] on,
    // or lines formed from Values.
    struct TRun {
        int FirstItem;
        int Count;
        std::size_t FirstLine = 0;
        const TValueLineFormat* Format = nullptr;
        std::int32_t FirstIndex = 0;
        TValues Values;
    };

    std::vector<TRun>::const_iterator RunOf(int Item) const;
    std::string Line(int Item) const;
    std::string_view TextLine(std::size_t Line) const;
    // The first item in [From, To) whose line starts with Prefix.
    int Find(const TLinePrefix& Prefix, int From, int To) const;

    // Keeps the full pieces of value lines as spare, for Clear.
    void KeepFullPieces() noexcept;
    // Room for Size values, a spare piece where one fits.
    TValues TakeValues(std::int32_t Size);
    // Gives the spare pieces that were not taken back to the system.
    void GiveBackSpare();
    struct TSpareGiver {
        TListBoxItems& Items;
        ~TSpareGiver() { Items.GiveBackSpare(); }
    };

    void AppendText(std::string_view Text, bool WholeLine);
    // Appends the Count lines of Pieces, whose first items count from 0.
    void AppendValueRuns(std::int32_t Count, std::vector<TRun> Pieces);
    // Raises Exception when the list cannot take Added more lines.
    void CheckRoomFor(int Added) const;
    // Raises as AddValueLines when Count lines from FirstIndex cannot be
    // appended.
    void CheckValueLines(std::int32_t FirstIndex, std::int32_t Count) const;

    std::string FText;
    std::vector<std::size_t> FEnds;  // where each text line's '\n' is in FText
    std::vector<TRun> FRuns;
    std::vector<TValues> FSpare;  // pieces of kValuesAPiece values, kept by Clear
    int FCount = 0;
};
