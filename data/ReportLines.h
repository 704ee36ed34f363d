#pragma once

#include "DecimalText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The lines of a table's report, each ending in '\n': "DataCount=N",
// "FieldCount=M", an empty line, then "Data[r][0]=v" for every row r.
namespace ReportLines {

// The longest row line, "Data[2147483647][0]=-2147483648\n", with the room
// its writing may pass over.
constexpr std::size_t kMaxRowLine = 5 + DecimalText::kRoom + 5 + DecimalText::kRoom + 1;

inline std::string Head(std::int32_t DataCount, std::int32_t FieldCount) {
    return "DataCount=" + std::to_string(DataCount) + "\nFieldCount=" + std::to_string(FieldCount) + "\n\n";
}

// Writes "][0]=v" and the line end at Out, past a row number; returns the end.
inline char* WriteCellPart(std::int32_t Value, char* Out) {
    std::memcpy(Out, "][0]=\0\0", 8);
    Out = DecimalText::Write(Value, Out + 5);
    *Out = '\n';
    return Out + 1;
}

// Writes the line of Row, whose column 0 holds Value, at Out, which has room
// for kMaxRowLine bytes; returns the line's end. Each piece is one store of
// a whole word, the bytes past it written over by the next.
inline char* WriteRowLine(std::int32_t Row, std::int32_t Value, char* Out) {
    std::memcpy(Out, "Data[\0\0", 8);
    return WriteCellPart(Value, DecimalText::Write(Row, Out + 5));
}

// Writes the lines of Count rows from FirstRow, whose column 0 holds Cells,
// at Out, which has room for Count * kMaxRowLine bytes; returns the end. From
// row 100 on, "Data[" and the row number but its last two digits stay the
// same for up to a hundred rows, so that only those two are written anew.
inline char* WriteRowLines(std::int32_t FirstRow, const std::int32_t* Cells, std::int32_t Count, char* Out) {
    static constexpr char kDigitPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    std::int32_t I = 0;
    for (; I < Count && FirstRow + I < 100; ++I) Out = WriteRowLine(FirstRow + I, Cells[I], Out);
    while (I < Count) {
        const std::int32_t Row = FirstRow + I;
        char Prefix[16];  // "Data[" and the row number without its last two digits
        std::memcpy(Prefix, "Data[\0\0", 8);
        const auto Length = static_cast<std::size_t>(DecimalText::Write(Row / 100, Prefix + 5) - Prefix);
        const std::int32_t Stop = std::min(Count, I + (100 - Row % 100));
        for (std::int32_t Pair = Row % 100; I < Stop; ++I, ++Pair) {
            std::memcpy(Out, Prefix, sizeof Prefix);
            std::memcpy(Out + Length, kDigitPairs + 2 * Pair, 2);
            Out = WriteCellPart(Cells[I], Out + Length + 2);
        }
    }
    return Out;
}

}  // namespace ReportLines
