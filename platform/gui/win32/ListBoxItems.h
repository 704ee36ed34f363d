#pragma once

#include "CompactLines.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

// The lines of a list box, kept as CompactLines keeps them; the list box,
// which holds no data of its own, is told their count and draws the lines
// it shows from them.
class ListBoxItems : private LinesWatcher {
public:
    explicit ListBoxItems(HWND ListBox) : FListBox(ListBox) {}

    int Count() const { return FLines.Count(); }
    void Clear() { FLines.Clear(); }
    void Add(std::string_view Line) { FLines.Add(Line); }
    void AddText(std::string_view Text) { FLines.AddText(Text); }
    template <class Filler>
    void AddValueLines(const ValueLineFormat& Format, std::int32_t FirstIndex, std::int32_t Count, Filler&& Fill) {
        FLines.AddValueLines(Format, FirstIndex, Count, std::forward<Filler>(Fill));
    }

    static constexpr std::int32_t kValuesASlab = CompactLines::kValuesASlab;

    const CompactLines& Lines() const { return FLines; }

private:
    void Resetting() override {}
    void WasReset() override { TellCount(); }
    void Inserting(int /*First*/, int /*Last*/) override {}
    void Inserted() override { TellCount(); }
    void TellCount();

    HWND FListBox;
    CompactLines FLines{*this};
};
