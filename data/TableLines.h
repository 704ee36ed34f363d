#pragma once

#include <algorithm>
#include <cstdint>

// The table's lines: the first is the header, and every further line is a row.
namespace TableLines {

// Lines end at CR LF, LF or CR.
constexpr bool IsLineEnd(char Ch) { return Ch == '\r' || Ch == '\n'; }

// The header's line end in First..Last, or Last where the header goes on.
// The body starts on the byte after it.
inline const char* HeaderEnd(const char* First, const char* Last) { return std::find_if(First, Last, IsLineEnd); }

// The line number of the body's first byte.
constexpr std::int64_t kBodyLine = 2;

// The rows of a table whose body ended on line Line after LastByte: every line
// after the header's, blank ones included; a line end at the very end of the
// table starts no further line.
constexpr std::int64_t Rows(std::int64_t Line, char LastByte) { return Line - (IsLineEnd(LastByte) ? 1 : 0) - 1; }

// The rows there are at least, while the body is read on line Line: the lines
// begun after the header's.
constexpr std::int64_t RowsBegun(std::int64_t Line) { return Line - kBodyLine; }

}  // namespace TableLines
