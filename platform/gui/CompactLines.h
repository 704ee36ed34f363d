#pragma once

#include "ValueLineFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LinePrefix;

// Told of each change of a CompactLines, before and after it, as a view of
// the lines needs to be.
class LinesWatcher {
public:
    virtual void Resetting() = 0;
    virtual void WasReset() = 0;
    // Lines First to Last are about to be appended.
    virtual void Inserting(int First, int Last) = 0;
    virtual void Inserted() = 0;

protected:
    ~LinesWatcher() = default;
};

// The lines of a list box, kept compact. Texts are kept in one block, each
// line followed by '\n'; lines formed from numbers (see ValueLineFormat) are
// kept as the numbers, 4 bytes a line, and formed when a view asks for one.
// A type-ahead search is answered from this compact form. An append that
// would take the list past 2147483647 lines raises Exception.
class CompactLines {
public:
    explicit CompactLines(LinesWatcher& Watcher);
    ~CompactLines();
    CompactLines(const CompactLines&) = delete;
    CompactLines& operator=(const CompactLines&) = delete;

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
    // kept in slabs of at most kValuesASlab, so that a long list never
    // asks for its memory in one block: Fill(First, Size, Values) writes the
    // values of the lines First to First + Size - 1, counted from 0, to
    // Values. When memory runs out or Fill fails, none of them is appended.
    template <class Filler>
    void AddValueLines(const ValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count, Filler&& Fill) {
        const SpareGiver GiveBackSpare{*this};
        if (Count <= 0) return;
        CheckValueLines(FirstIndex, Count);
        std::vector<ItemStretch> Slabs;
        Slabs.reserve(static_cast<std::size_t>((std::int64_t{Count} + kValuesASlab - 1) / kValuesASlab));
        for (std::int32_t First = 0; First < Count;) {
            const std::int32_t Size = std::min(kValuesASlab, Count - First);
            ItemStretch Slab{First, Size, 0, &Format, FirstIndex + First, TakeValues(Size)};
            Fill(First, Size, Slab.Values.get());
            Slabs.push_back(std::move(Slab));
            First += Size;
        }
        AppendValueStretches(Count, std::move(Slabs));
    }

    static constexpr std::int32_t kValuesASlab = 1 << 20;

    // The line of Item, 0 <= Item < Count(), without its '\n'.
    std::string Line(int Item) const;

    // The first item in [From, To) whose line starts with Prefix; -1 for none.
    int Find(const LinePrefix& Prefix, int From, int To) const;

private:
    using ValueSlab = std::unique_ptr<std::int32_t[]>;

    // Consecutive items of one kind: text lines, from FEnds[FirstLine] on,
    // or lines formed from Values.
    struct ItemStretch {
        int FirstItem;
        int Count;
        std::size_t FirstLine = 0;
        const ValueLineFormat* Format = nullptr;
        std::int32_t FirstIndex = 0;
        ValueSlab Values;
    };

    std::vector<ItemStretch>::const_iterator StretchOf(int Item) const;
    std::string_view TextLine(std::size_t Line) const;

    // Keeps the full slabs of value lines as spare, for Clear.
    void KeepFullSlabs() noexcept;
    // Room for Size values, a spare slab where one fits.
    ValueSlab TakeValues(std::int32_t Size);
    // Gives the spare slabs that were not taken back to the system.
    void GiveBackSpare();
    struct SpareGiver {
        CompactLines& Lines;
        ~SpareGiver() { Lines.GiveBackSpare(); }
    };

    void AppendText(std::string_view Text, bool WholeLine);
    // Appends the Count lines of Slabs, whose first items count from 0.
    void AppendValueStretches(std::int32_t Count, std::vector<ItemStretch> Slabs);
    // Raises Exception when the list cannot take Added more lines.
    void CheckRoomFor(int Added) const;
    // Raises as AddValueLines when Count lines from FirstIndex cannot be
    // appended.
    void CheckValueLines(std::int32_t FirstIndex, std::int32_t Count) const;

    LinesWatcher& FWatcher;
    std::string FText;
    std::vector<std::size_t> FEnds;  // where each text line's '\n' is in FText
    std::vector<ItemStretch> FStretches;
    std::vector<ValueSlab> FSpare;  // slabs of kValuesASlab values, kept by Clear
    int FCount = 0;
};
