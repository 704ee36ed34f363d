/*
 * Stores list items as consecutive stretches, each either text lines located through FEnds or a
 * slab of numbers formatted on demand. Appending extends or adds stretches between the watcher's
 * before and after calls; Line and Find go the other way, from an item number to its stretch and
 * then to a position inside it. Clear sets full number slabs aside, and the next AddValueLines
 * reuses or frees them.
 */
#include "CompactLines.h"

#include "Exceptions.h"
#include "GuiMessages.h"
#include "LinePrefix.h"
#include "ProcessMemory.h"
#include "ValueLineSearch.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

CompactLines::CompactLines(LinesWatcher& Watcher) : FWatcher(Watcher) {}

CompactLines::~CompactLines() = default;

void CompactLines::Clear() {
    FWatcher.Resetting();
    // Must come before FStretches is replaced, which would free the slabs still in it.
    KeepFullSlabs();
    FText = std::string();
    // A new vector is assigned because clear() would keep the capacity.
    FEnds = std::vector<std::size_t>();
    FStretches = std::vector<ItemStretch>();
    FCount = 0;
    FWatcher.WasReset();
    GiveFreedMemoryBack();
}

void CompactLines::KeepFullSlabs() noexcept {
    try {
        // Reserving first means that no push_back below has to allocate, so nothing can throw
        // halfway through the moves.
        FSpare.reserve(FSpare.size() + FStretches.size());
    } catch (const std::bad_alloc&) {
        return;  // out of memory, as when a listing failed: nothing is kept
    }
    for (ItemStretch& Stretch : FStretches) {
        // A shorter slab is left to be freed with its stretch, as TakeValues reuses spares only
        // for requests of exactly kValuesASlab.
        if (Stretch.Values && Stretch.Count == kValuesASlab) FSpare.push_back(std::move(Stretch.Values));
    }
}

CompactLines::ValueSlab CompactLines::TakeValues(std::int32_t Size) {
    if (Size != kValuesASlab || FSpare.empty()) {
        // The values start uninitialised; Fill has to write each of them.
        return std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(Size));
    }
    ValueSlab Values = std::move(FSpare.back());
    FSpare.pop_back();
    return Values;
}

// Runs from SpareGiver's destructor, so whenever AddValueLines ends, by an exception or with a
// Count of 0 too.
void CompactLines::GiveBackSpare() {
    if (FSpare.empty()) return;
    FSpare = std::vector<ValueSlab>();
    GiveFreedMemoryBack();
}

void CompactLines::Add(std::string_view Line) { AppendText(Line, true); }

void CompactLines::AddText(std::string_view Text) { AppendText(Text, false); }

void CompactLines::AppendText(std::string_view Text, bool WholeLine) {
    // With WholeLine, a '\n' inside Text does not split it: the text stays one item. Otherwise
    // "a\nb\n" counts as 2.
    const int Added = WholeLine ? 1 : static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    if (Added == 0) return;
    CheckRoomFor(Added);
    FWatcher.Inserting(FCount, FCount + Added - 1);
    // Text continues the last stretch if that holds text; after a value stretch a new one starts,
    // whose first line is the next entry of FEnds.
    if (FStretches.empty() || FStretches.back().Values) FStretches.push_back({FCount, 0, FEnds.size(), nullptr, 0, nullptr});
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
    FWatcher.Inserted();
}

void CompactLines::CheckValueLines(std::int32_t FirstIndex, std::int32_t Count) const {
    CheckRoomFor(Count);
    // Subtracting from the maximum avoids overflow. With Count 8, the highest FirstIndex accepted
    // is 2147483640, whose last line has index 2147483647.
    if (FirstIndex < 0 || FirstIndex > std::numeric_limits<std::int32_t>::max() - (Count - 1)) {
        throw std::out_of_range("value lines need indices from 0 to 2147483647");
    }
}

void CompactLines::AppendValueStretches(std::int32_t Count, std::vector<ItemStretch> Slabs) {
    FStretches.reserve(FStretches.size() + Slabs.size());  // the one step that may fail, before any change
    FWatcher.Inserting(FCount, FCount + Count - 1);
    for (ItemStretch& Slab : Slabs) {
        // Slabs arrive numbered from 0, so they shift by the old FCount, which must not grow until
        // the loop is done.
        Slab.FirstItem += FCount;
        FStretches.push_back(std::move(Slab));
    }
    FCount += Count;
    FWatcher.Inserted();
}

void CompactLines::CheckRoomFor(int Added) const {
    if (Added > std::numeric_limits<int>::max() - FCount) throw Exception(GuiMessages::TooManyLines());
}

// Finds the first stretch that starts after Item and steps back one. With stretches starting at 0,
// 3 and 10, item 5 gives the one at 3. Item must be in the list, since an empty list has no
// stretch to step back to.
std::vector<CompactLines::ItemStretch>::const_iterator CompactLines::StretchOf(int Item) const {
    const auto After = std::upper_bound(FStretches.begin(), FStretches.end(), Item,
                                        [](int Wanted, const ItemStretch& Stretch) { return Wanted < Stretch.FirstItem; });
    return After - 1;
}

std::string CompactLines::Line(int Item) const {
    const ItemStretch& Stretch = *StretchOf(Item);
    const int Position = Item - Stretch.FirstItem;
    // Format is a pointer to the caller's object, which must therefore outlive the lines added
    // with it.
    if (Stretch.Values) return Stretch.Format->Line(Stretch.FirstIndex + Position, Stretch.Values[static_cast<std::size_t>(Position)]);
    return std::string(TextLine(Stretch.FirstLine + static_cast<std::size_t>(Position)));
}

std::string_view CompactLines::TextLine(std::size_t Line) const {
    const std::size_t Begin = Line == 0 ? 0 : FEnds[Line - 1] + 1;
    return std::string_view(FText).substr(Begin, FEnds[Line] - Begin);
}

int CompactLines::Find(const LinePrefix& Prefix, int From, int To) const {
    if (From >= To) return -1;
    // Made once for the slabs of one format, not for each slab.
    std::optional<ValueLineSearch> Search;
    const ValueLineFormat* SearchFormat = nullptr;
    for (auto Stretch = StretchOf(From); Stretch != FStretches.end() && Stretch->FirstItem < To; ++Stretch) {
        // Begin and End are the searched range cut to this stretch and counted from its start: for
        // items 10 to 19, From 12 and To 15 give 2 and 5.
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
