#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

// Tables made up for measuring the conversion: a header of Fields names,
// then rows of values in one of a few styles. The same layout and seed always
// give the same bytes.
enum class ValueStyle {
    Random32,    // uniform over the whole signed 32-bit range, comma-separated, LF
    Below1000,   // uniform over 0..999, comma-separated, LF
    QuotedMixed  // random 32-bit, half of them quoted (some padded inside the quotes),
                 // separated by commas, blanks and tabs in any mix, CR LF, some trailing commas
};

struct TableLayout {
    int Fields = 10;
    ValueStyle Values = ValueStyle::Random32;
};

struct NamedTable {
    std::string_view Name;
    TableLayout Layout;
    std::string_view Description;
};

// The tables the benchmarks and the comparison run on.
std::span<const NamedTable> NamedTables();
const NamedTable* FindNamedTable(std::string_view Name);

// Produces one table's text, header first, then one row at a time.
class TableText {
public:
    explicit TableText(TableLayout Layout, std::uint64_t Seed = 20240601);

    void AppendHeader(std::string& Out) const;
    void AppendRow(std::string& Out);

private:
    void AppendMixedValue(std::string& Out, std::int32_t Value);

    TableLayout FLayout;
    std::mt19937_64 FRandom;
};

// A whole table in memory: the header and Rows rows, or rows until at least Bytes bytes.
std::string TableOfRows(TableLayout Layout, std::int64_t Rows);
std::string TableOfBytes(TableLayout Layout, std::int64_t Bytes);

// The same as TableOfBytes streamed to Path, which appears only once complete.
// Raises std::runtime_error when the file cannot be written.
void WriteTableOfBytes(TableLayout Layout, std::int64_t Bytes, const std::string& Path);
