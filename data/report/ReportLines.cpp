#include "ReportLines.h"

#include <algorithm>
#include <array>

namespace {

// Values whose texts are written at a time, in slots on the stack.
constexpr std::int32_t kTextsAtOnce = 256;

// A row line's last two row digits and "][0]=", for each of the hundred.
constexpr std::array<std::array<char, 8>, 100> kRowEndings = [] {
    std::array<std::array<char, 8>, 100> Endings{};
    for (std::size_t Pair = 0; Pair < Endings.size(); ++Pair) {
        Endings[Pair] = {static_cast<char>('0' + Pair / 10), static_cast<char>('0' + Pair % 10), ']', '[', '0', ']', '=', 0};
    }
    return Endings;
}();
constexpr std::size_t kRowEndingLength = 7;

}  // namespace

char* ReportLines::WriteRowLines(std::int32_t FirstRow, const std::int32_t* Cells, std::int32_t Count, char* Out,
                                 ValueTexts::Writer WriteTexts) {
    std::int32_t I = 0;
    for (; I < Count && FirstRow + I < 100; ++I) Out = WriteRowLine(FirstRow + I, Cells[I], Out);

    // From row 100 on, "Data[" and the row number but its last two digits
    // stay the same for up to a hundred rows: a line is that prefix, the
    // ending of its last two digits, and its value's text, in three copies.
    char Prefix[16];
    std::size_t PrefixLength = 0;
    std::int32_t Pair = 100;  // the row's last two digits; 100 asks for a new prefix
    ValueTexts::Slot Texts[kTextsAtOnce];
    while (I < Count) {
        const std::int32_t Batch = std::min(kTextsAtOnce, Count - I);
        WriteTexts(Cells + I, Batch, Texts);
        for (std::int32_t J = 0; J < Batch; ++J, ++I, ++Pair) {
            if (Pair == 100) {
                const std::int32_t Row = FirstRow + I;
                std::memcpy(Prefix, "Data[\0\0", 8);
                PrefixLength = static_cast<std::size_t>(DecimalText::Write(Row / 100, Prefix + 5) - Prefix);
                Pair = Row % 100;
            }
            std::memcpy(Out, Prefix, sizeof Prefix);
            std::memcpy(Out + PrefixLength, kRowEndings[static_cast<std::size_t>(Pair)].data(), 8);
            std::memcpy(Out + PrefixLength + kRowEndingLength, Texts[J].Text, sizeof Texts[J].Text);
            Out += PrefixLength + kRowEndingLength + Texts[J].Length();
        }
    }
    return Out;
}
