#pragma once

#include "RawDataFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

// The report of one converted table, as lines without line ends:
// "DataCount=N", "FieldCount=M", "", then "Data[r][0]=v" for every row.
template <class LineSink>
void ForEachReportLine(TRawDataFile& Data, LineSink&& Sink) {
    char Line[64];
    const auto Labelled = [&](std::string_view Label, std::int64_t Value) {
        char* End = std::copy(Label.begin(), Label.end(), Line);
        End = std::to_chars(End, Line + sizeof Line, Value).ptr;
        Sink(std::string_view(Line, static_cast<std::size_t>(End - Line)));
    };
    Labelled("DataCount=", Data.DataCount());
    Labelled("FieldCount=", Data.FieldCount());
    Sink(std::string_view());

    // "Data[r][0]=" stays in Line from row to row: r is counted up in its
    // digits, and only the value is written anew.
    constexpr std::string_view kOpen = "Data[", kClose = "][0]=";
    std::copy(kOpen.begin(), kOpen.end(), Line);
    char* const RowFirst = Line + kOpen.size();
    char* RowLast = RowFirst + 1;  // past the row number's digits
    *RowFirst = '0';
    std::copy(kClose.begin(), kClose.end(), RowLast);
    for (std::int32_t Row = 0; Row < Data.DataCount(); ++Row) {
        if (Row > 0) {
            char* Digit = RowLast - 1;
            while (Digit >= RowFirst && *Digit == '9') *Digit-- = '0';
            if (Digit >= RowFirst) {
                ++*Digit;
            } else {  // 9...9 became 10...0: one digit more
                *RowFirst = '1';
                *RowLast++ = '0';
                std::copy(kClose.begin(), kClose.end(), RowLast);
            }
        }
        char* const ValueFirst = RowLast + kClose.size();
        char* const End = std::to_chars(ValueFirst, Line + sizeof Line, Data.GetData(Row, 0)).ptr;
        Sink(std::string_view(Line, static_cast<std::size_t>(End - Line)));
    }
}
