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

// How the values of the first two styles are written: the same values and
// rows in every spelling, each row's layout drawn from its values' bits.
enum class Spelling {
    Plain,              // "," between values, LF
    CR,                 // CR line ends
    CRLF,               // CR LF line ends
    MixedEnds,          // LF, CR LF or CR, drawn row by row
    SplitRows,          // every row over two lines
    BlankAfterRows,     // a blank line after every row
    SplitTenthRows,     // every 10th row over two lines
    BlankAfterTenRows,  // a blank line after every 10th row
    CommaBlank,         // ", " between values
    BlankAround,        // blanks around values and separators: " 12 ,\t-3 "
    TrailingComma,      // a comma at every line end
    SignsAndZeros,      // a '+' before some positive values, leading zeros before some
    QuotedBlanks        // every value quoted, blanks inside the quotes: "\t12 "
};

struct TableLayout {
    int Fields = 10;
    ValueStyle Values = ValueStyle::Random32;
    Spelling Written = Spelling::Plain;
};

struct NamedTable {
    std::string_view Name;
    TableLayout Layout;
    std::string_view Description;
    // The table with the same values and as many lines, written plainly; empty for a plain one.
    std::string_view Plain = {};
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
    void AppendSpelledValue(std::string& Out, std::uint64_t Bits) const;
    void AppendLineEnd(std::string& Out, std::uint64_t Bits) const;
    bool SplitsThisRow() const;

    TableLayout FLayout;
    std::mt19937_64 FRandom;
    std::int64_t FRow = 0;
};

// A whole table in memory: the header and Rows rows, or rows until at least
// Bytes bytes. The bytes of a spelled table are counted as if it were written
// plainly, so that every spelling of a size holds the same rows.
std::string TableOfRows(TableLayout Layout, std::int64_t Rows);
std::string TableOfBytes(TableLayout Layout, std::int64_t Bytes);

// The same as TableOfBytes streamed to Path, which appears only once complete.
// Raises std::runtime_error when the file cannot be written.
void WriteTableOfBytes(TableLayout Layout, std::int64_t Bytes, const std::string& Path);
