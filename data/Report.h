#pragma once

#include "RawDataFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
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
    for (std::int32_t Row = 0; Row < Data.DataCount(); ++Row) {
        char* End = std::copy_n("Data[", 5, Line);
        End = std::to_chars(End, Line + sizeof Line, Row).ptr;
        End = std::copy_n("][0]=", 5, End);
        End = std::to_chars(End, Line + sizeof Line, Data.GetData(Row, 0)).ptr;
        Sink(std::string_view(Line, static_cast<std::size_t>(End - Line)));
    }
}
