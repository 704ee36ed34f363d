/*
 * Stores a list's lines compactly and serves them to views as a Qt model. Appended lines land in
 * FRuns, runs of text lines or of number values that follow each other without gaps, so an item is
 * found by binary search of the runs, and its line is cut from FText or formed anew on each
 * request. Changes to the rows stand between the model's begin and end calls, with FCount updated
 * before the end call. Full value pieces outlive Clear in FSpare until the next AddValueLines
 * takes or frees them.
 */
#include "ListBoxItems.h"

#include "Exceptions.h"
#include "GuiMessages.h"
#include "LinePrefix.h"
#include "QtText.h"
#include "ValueLineSearch.h"

#include <algorithm>
#include <limits>
#include <malloc.h>
#include <new>
#include <optional>
#include <stdexcept>

TListBoxItems::TListBoxItems(QObject* Parent) : QAbstractListModel(Parent) {}

TListBoxItems::~TListBoxItems() = default;

void TListBoxItems::Clear() {
    beginResetModel();
    KeepFullPieces();
    // Fresh objects are assigned because clear() would keep the capacity allocated.
    FText = std::string();
    FEnds = std::vector<std::size_t>();
    FRuns = std::vector<TRun>();
    FCount = 0;
    endResetModel();
    // Freed heap blocks go back to the system too, not only mapped ones.
    ::malloc_trim(0);
}

void TListBoxItems::KeepFullPieces() noexcept {
    try {
        FSpare.reserve(FSpare.size() + FRuns.size());
    } catch (const std::bad_alloc&) {
        return;  // out of memory, as when a listing failed: nothing is kept
    }
    for (TRun& Run : FRuns) {
        // Shorter pieces stay in FRuns and are freed with it, so any spare fits any full-size
        // request. The reserve above keeps push_back from allocating, and so from throwing here.
        if (Run.Values && Run.Count == kValuesAPiece) FSpare.push_back(std::move(Run.Values));
    }
}

TListBoxItems::TValues TListBoxItems::TakeValues(std::int32_t Size) {
    if (Size != kValuesAPiece || FSpare.empty()) {
        // The values start uninitialised, and a spare still holds old ones, so Fill must write all
        // Size of them.
        return std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(Size));
    }
    TValues Values = std::move(FSpare.back());
    FSpare.pop_back();
    return Values;
}

void TListBoxItems::GiveBackSpare() {
    if (FSpare.empty()) return;
    FSpare = std::vector<TValues>();
    ::malloc_trim(0);
}

void TListBoxItems::Add(std::string_view Line) { AppendText(Line, true); }

void TListBoxItems::AddText(std::string_view Text) { AppendText(Text, false); }

void TListBoxItems::AppendText(std::string_view Text, bool WholeLine) {
    const int Added = WholeLine ? 1 : static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    if (Added == 0) return;
    CheckRoomFor(Added);
    beginInsertRows(QModelIndex(), FCount, FCount + Added - 1);
    // Text after a value run needs a run of its own; FEnds.size() is the number its first line is
    // about to get.
    if (FRuns.empty() || FRuns.back().Values) FRuns.push_back({FCount, 0, FEnds.size(), nullptr, 0, nullptr});
    std::size_t End = FText.size();
    FText.append(Text);
    // A '\n' inside a whole line does not split it: only the final one is recorded in FEnds.
    if (WholeLine) {
        FEnds.push_back(FText.size());
        FText.push_back('\n');
    } else {
        while ((End = FText.find('\n', End)) != std::string::npos) FEnds.push_back(End++);
    }
    FRuns.back().Count += Added;
    FCount += Added;
    endInsertRows();
}

void TListBoxItems::CheckValueLines(std::int32_t FirstIndex, std::int32_t Count) const {
    CheckRoomFor(Count);
    // The last index is FirstIndex + Count - 1, compared by subtraction so that nothing overflows:
    // with Count 2, FirstIndex may be at most 2147483646.
    if (FirstIndex < 0 || FirstIndex > std::numeric_limits<std::int32_t>::max() - (Count - 1)) {
        throw std::out_of_range("value lines need indices from 0 to 2147483647");
    }
}

void TListBoxItems::AppendValueRuns(std::int32_t Count, std::vector<TRun> Pieces) {
    FRuns.reserve(FRuns.size() + Pieces.size());  // the one step that may fail, before any change
    beginInsertRows(QModelIndex(), FCount, FCount + Count - 1);
    for (TRun& Piece : Pieces) {
        // Pieces count their items from 0, so they shift by the old FCount, which must not grow
        // until the loop is done.
        Piece.FirstItem += FCount;
        FRuns.push_back(std::move(Piece));
    }
    FCount += Count;
    endInsertRows();
}

void TListBoxItems::CheckRoomFor(int Added) const {
    if (Added > std::numeric_limits<int>::max() - FCount) throw Exception(GuiMessages::TooManyLines());
}

int TListBoxItems::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FCount; }

QVariant TListBoxItems::data(const QModelIndex& Index, int Role) const {
    if (Role != Qt::DisplayRole || !checkIndex(Index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(Line(Index.row()));
}

std::vector<TListBoxItems::TRun>::const_iterator TListBoxItems::RunOf(int Item) const {
    // Finds the first run that starts after Item; the one before it holds Item. With runs starting
    // at 0, 5 and 9, item 7 stops at 9 and yields the run at 5.
    const auto After = std::upper_bound(FRuns.begin(), FRuns.end(), Item,
                                        [](int Wanted, const TRun& Run) { return Wanted < Run.FirstItem; });
    return After - 1;
}

std::string TListBoxItems::Line(int Item) const {
    const TRun& Run = *RunOf(Item);
    const int Position = Item - Run.FirstItem;
    if (Run.Values) return Run.Format->Line(Run.FirstIndex + Position, Run.Values[static_cast<std::size_t>(Position)]);
    return std::string(TextLine(Run.FirstLine + static_cast<std::size_t>(Position)));
}

std::string_view TListBoxItems::TextLine(std::size_t Line) const {
    const std::size_t Begin = Line == 0 ? 0 : FEnds[Line - 1] + 1;
    return std::string_view(FText).substr(Begin, FEnds[Line] - Begin);
}

QModelIndexList TListBoxItems::match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                                     Qt::MatchFlags Flags) const {
    const int Answered = Qt::MatchTypeMask | Qt::MatchWrap | Qt::MatchCaseSensitive;
    const bool Typed = Role == Qt::DisplayRole && Hits == 1 && Start.isValid() && Start.model() == this &&
                       (Flags & Qt::MatchTypeMask) == Qt::MatchStartsWith && (Flags.toInt() & ~Answered) == 0 &&
                       Value.typeId() == QMetaType::QString;
    if (!Typed) return QAbstractListModel::match(Start, Role, Value, Hits, Flags);
    const TLinePrefix Prefix(Value.toString(), Flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    int Found = Find(Prefix, Start.row(), FCount);
    // Wrapping covers just the rows before Start, as the first search included Start itself.
    if (Found < 0 && Flags & Qt::MatchWrap) Found = Find(Prefix, 0, Start.row());
    if (Found < 0) return {};
    return {index(Found)};
}

int TListBoxItems::Find(const TLinePrefix& Prefix, int From, int To) const {
    if (From >= To) return -1;
    // Made once for the pieces of one format, not for each piece.
    std::optional<TValueLineSearch> Search;
    const TValueLineFormat* SearchFormat = nullptr;
    for (auto Run = RunOf(From); Run != FRuns.end() && Run->FirstItem < To; ++Run) {
        // Clips the search to this run, as positions in it: items 7 to 19 against a run of 10 from
        // item 5 give [2, 10).
        const int Begin = std::max(From, Run->FirstItem) - Run->FirstItem;
        const int End = std::min(To, Run->FirstItem + Run->Count) - Run->FirstItem;
        if (Run->Values) {
            if (Run->Format != SearchFormat) {
                Search.emplace(*Run->Format);
                SearchFormat = Run->Format;
            }
            const auto Position = Search->Find(Prefix, Run->FirstIndex, Run->Values.get(), Begin, End);
            if (Position) return Run->FirstItem + *Position;
            continue;
        }
        for (int Position = Begin; Position < End; ++Position) {
            if (Prefix.IsPrefixOf(TextLine(Run->FirstLine + static_cast<std::size_t>(Position)))) {
                return Run->FirstItem + Position;
            }
        }
    }
    return -1;
}
