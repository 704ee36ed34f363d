/*
 * Keeps a list's rows as a sequence of stretches, each either text lines held in FText or lines
 * formed on demand from a slab of numbers. The stretches are sorted by first item and follow one
 * another without gaps, and lookups go through StretchOf to turn a row into a position within one.
 * Appends check for room before they tell the views, then extend or add stretches and raise
 * FCount. Clear sets full slabs aside in FSpare for the next value lines to reuse.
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

ListBoxItems::ListBoxItems(QObject* Parent) : QAbstractListModel(Parent) {}

ListBoxItems::~ListBoxItems() = default;

void ListBoxItems::Clear() {
    beginResetModel();
    // Has to come first, since it moves the slabs out of FStretches. Assigning new objects below,
    // unlike clear(), also lets go of the capacity.
    KeepFullSlabs();
    FText = std::string();
    FEnds = std::vector<std::size_t>();
    FStretches = std::vector<ItemStretch>();
    FCount = 0;
    endResetModel();
    // Freed heap blocks go back to the system too, not only mapped ones.
    ::malloc_trim(0);
}

void ListBoxItems::KeepFullSlabs() noexcept {
    try {
        // Makes room for the most that can be kept, so that push_back below has nothing to
        // allocate in this noexcept method.
        FSpare.reserve(FSpare.size() + FStretches.size());
    } catch (const std::bad_alloc&) {
        return;  // out of memory, as when a listing failed: nothing is kept
    }
    for (ItemStretch& Stretch : FStretches) {
        // Only full slabs are kept, so TakeValues can hand one out without knowing its size.
        if (Stretch.Values && Stretch.Count == kValuesASlab) FSpare.push_back(std::move(Stretch.Values));
    }
}

ListBoxItems::ValueSlab ListBoxItems::TakeValues(std::int32_t Size) {
    // New memory is not zeroed and a spare slab still holds its old numbers, so Fill has to write
    // every value.
    if (Size != kValuesASlab || FSpare.empty()) {
        return std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(Size));
    }
    ValueSlab Values = std::move(FSpare.back());
    FSpare.pop_back();
    return Values;
}

void ListBoxItems::GiveBackSpare() {
    // Reached at the end of each AddValueLines, even one that throws or adds nothing; without
    // spares the trim is skipped.
    if (FSpare.empty()) return;
    FSpare = std::vector<ValueSlab>();
    ::malloc_trim(0);
}

void ListBoxItems::Add(std::string_view Line) { AppendText(Line, true); }

void ListBoxItems::AddText(std::string_view Text) { AppendText(Text, false); }

void ListBoxItems::AppendText(std::string_view Text, bool WholeLine) {
    const int Added = WholeLine ? 1 : static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    if (Added == 0) return;
    CheckRoomFor(Added);
    beginInsertRows(QModelIndex(), FCount, FCount + Added - 1);
    // Text that follows text joins the last stretch. After a slab a new one begins, with
    // FEnds.size() as the number of its first text line.
    if (FStretches.empty() || FStretches.back().Values) FStretches.push_back({FCount, 0, FEnds.size(), nullptr, 0, nullptr});
    // Starting at the old end finds only new line ends: with "ab\n" stored, appending "c\n"
    // records just position 4.
    std::size_t End = FText.size();
    FText.append(Text);
    if (WholeLine) {
        FEnds.push_back(FText.size());
        FText.push_back('\n');
    } else {
        while ((End = FText.find('\n', End)) != std::string::npos) FEnds.push_back(End++);
    }
    FStretches.back().Count += Added;
    FCount += Added;
    endInsertRows();
}

void ListBoxItems::CheckValueLines(std::int32_t FirstIndex, std::int32_t Count) const {
    CheckRoomFor(Count);
    // Written as a subtraction because FirstIndex + Count - 1 could overflow; AddValueLines has
    // already turned away counts below 1. A single line may still have index 2147483647.
    if (FirstIndex < 0 || FirstIndex > std::numeric_limits<std::int32_t>::max() - (Count - 1)) {
        throw std::out_of_range("value lines need indices from 0 to 2147483647");
    }
}

void ListBoxItems::AppendValueStretches(std::int32_t Count, std::vector<ItemStretch> Slabs) {
    FStretches.reserve(FStretches.size() + Slabs.size());  // the one step that may fail, before any change
    beginInsertRows(QModelIndex(), FCount, FCount + Count - 1);
    for (ItemStretch& Slab : Slabs) {
        // FCount changes only after the loop, so all slabs shift alike: in a list of 5 items,
        // slabs from 0 and 1048576 move to 5 and 1048581.
        Slab.FirstItem += FCount;
        FStretches.push_back(std::move(Slab));
    }
    FCount += Count;
    endInsertRows();
}

void ListBoxItems::CheckRoomFor(int Added) const {
    if (Added > std::numeric_limits<int>::max() - FCount) throw Exception(GuiMessages::TooManyLines());
}

int ListBoxItems::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FCount; }

QVariant ListBoxItems::data(const QModelIndex& Index, int Role) const {
    if (Role != Qt::DisplayRole || !checkIndex(Index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(Line(Index.row()));
}

std::vector<ListBoxItems::ItemStretch>::const_iterator ListBoxItems::StretchOf(int Item) const {
    // Finds the first stretch that starts after Item; the one before it holds Item. With stretches
    // from 0, 3 and 8, item 5 finds 8 and steps back to 3. Item must be an existing row, or there
    // may be nothing to step back to.
    const auto After = std::upper_bound(FStretches.begin(), FStretches.end(), Item,
                                        [](int Wanted, const ItemStretch& Stretch) { return Wanted < Stretch.FirstItem; });
    return After - 1;
}

std::string ListBoxItems::Line(int Item) const {
    const ItemStretch& Stretch = *StretchOf(Item);
    const int Position = Item - Stretch.FirstItem;
    // Format is the address of the object given to AddValueLines, which must therefore outlive
    // these items.
    if (Stretch.Values) return Stretch.Format->Line(Stretch.FirstIndex + Position, Stretch.Values[static_cast<std::size_t>(Position)]);
    return std::string(TextLine(Stretch.FirstLine + static_cast<std::size_t>(Position)));
}

std::string_view ListBoxItems::TextLine(std::size_t Line) const {
    const std::size_t Begin = Line == 0 ? 0 : FEnds[Line - 1] + 1;
    return std::string_view(FText).substr(Begin, FEnds[Line] - Begin);
}

QModelIndexList ListBoxItems::match(const QModelIndex& Start, int Role, const QVariant& Value, int Hits,
                                     Qt::MatchFlags Flags) const {
    const int Answered = Qt::MatchTypeMask | Qt::MatchWrap | Qt::MatchCaseSensitive;
    const bool Typed = Role == Qt::DisplayRole && Hits == 1 && Start.isValid() && Start.model() == this &&
                       (Flags & Qt::MatchTypeMask) == Qt::MatchStartsWith && (Flags.toInt() & ~Answered) == 0 &&
                       Value.typeId() == QMetaType::QString;
    // Any other role, hit count, match type or extra flag is left to Qt's own search.
    if (!Typed) return QAbstractListModel::match(Start, Role, Value, Hits, Flags);
    const LinePrefix Prefix(Value.toString(), Flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The start row belongs to the first pass, and wrapping covers the rows before it: from row 7
    // of 10, rows 7 to 9 and then 0 to 6.
    int Found = Find(Prefix, Start.row(), FCount);
    if (Found < 0 && Flags & Qt::MatchWrap) Found = Find(Prefix, 0, Start.row());
    if (Found < 0) return {};
    return {index(Found)};
}

int ListBoxItems::Find(const LinePrefix& Prefix, int From, int To) const {
    // Also keeps StretchOf from being called on an empty range, such as the wrapped pass of a
    // search from row 0.
    if (From >= To) return -1;
    // Made once for the slabs of one format, not for each slab.
    std::optional<ValueLineSearch> Search;
    const ValueLineFormat* SearchFormat = nullptr;
    for (auto Stretch = StretchOf(From); Stretch != FStretches.end() && Stretch->FirstItem < To; ++Stretch) {
        // Cuts the range down to positions within this stretch: for items 5 to 14 and a search of
        // [8, 12), Begin is 3 and End is 7.
        const int Begin = std::max(From, Stretch->FirstItem) - Stretch->FirstItem;
        const int End = std::min(To, Stretch->FirstItem + Stretch->Count) - Stretch->FirstItem;
        if (Stretch->Values) {
            if (Stretch->Format != SearchFormat) {
                Search.emplace(*Stretch->Format);
                SearchFormat = Stretch->Format;
            }
            const auto Position = Search->Find(Prefix, Stretch->FirstIndex, Stretch->Values.get(), Begin, End);
            if (Position) return Stretch->FirstItem + *Position;
            continue;
        }
        for (int Position = Begin; Position < End; ++Position) {
            if (Prefix.IsPrefixOf(TextLine(Stretch->FirstLine + static_cast<std::size_t>(Position)))) {
                return Stretch->FirstItem + Position;
            }
        }
    }
    return -1;
}
