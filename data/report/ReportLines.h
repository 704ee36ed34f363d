#pragma once

#include "DecimalText.h"
#include "ValueTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The lines of a table's report, each ending in '\n': "DataCount=N",
// "FieldCount=M", an empty line, then "Data[r][0]=v" for every row r.
namespace ReportLines {

// The room a row line's writing may cover: "Data[", the row number but its
// last two digits, those two and "][0]=", then the 16 bytes of the value's
// text. The longest line, "Data[2147483647][0]=-2147483648\n", is 32 bytes.
constexpr std::size_t kMaxRowLine = 5 + 8 + 7 + sizeof(ValueTexts::Slot::Text);

inline std::string Head(std::int32_t DataCount, std::int32_t FieldCount) {
    return "DataCount=" + std::to_string(DataCount) + "\nFieldCount=" + std::to_string(FieldCount) + "\n\n";
}

// Writes the line of Row, whose column 0 holds Value, at Out, which has room
// for kMaxRowLine bytes; returns the line's end. Each piece is one store of
// a whole word, the bytes past it written over by the next.
inline char* WriteRowLine(std::int32_t Row, std::int32_t Value, char* Out) {
    std::memcpy(Out, "Data[\0\0", 8);
    Out = DecimalText::Write(Row, Out + 5);
    std::memcpy(Out, "][0]=\0\0", 8);
    Out = DecimalText::Write(Value, Out + 5);
    *Out = '\n';
    return Out + 1;
}

// Writes the lines of Count rows from FirstRow, whose column 0 holds Cells,
// at Out, which has room for Count * kMaxRowLine bytes; returns the end.
// WriteTexts writes the values' texts.
char* WriteRowLines(std::int32_t FirstRow, const std::int32_t* Cells, std::int32_t Count, char* Out,
                    ValueTexts::Writer WriteTexts);

}  // namespace ReportLines
