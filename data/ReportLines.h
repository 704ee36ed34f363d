#pragma once

#include "DecimalText.h"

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

// Writes the line of Row, whose column 0 holds Value, at Out, which has room
// for kMaxRowLine bytes; returns the line's end. Each piece is one store of
// a whole word, the bytes past it written over by the next.
inline char* WriteRowLine(std::int32_t Row, std::int32_t Value, char* Out) {
    std::memcpy(Out, "Data[\0\0", 8);
    char* End = DecimalText::Write(Row, Out + 5);
    std::memcpy(End, "][0]=\0\0", 8);
    End = DecimalText::Write(Value, End + 5);
    *End = '\n';
    return End + 1;
}

}  // namespace ReportLines
