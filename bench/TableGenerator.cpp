/*
 * Generates text tables of numbers from a layout, repeatable because the values come from a seeded
 * generator. TableText appends a header and then one row per call; ProduceTable drives it and
 * hands the text on in pieces of at least 1 MiB, the last excepted, which the three functions at
 * the end collect in a string or write to a file. The values depend on the seed, the field count
 * and the value style, while the spelling changes only how they are written, so tables that differ
 * in spelling alone hold the same numbers.
 */
#include "TableGenerator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// The last name, where an entry has one, is the name of another entry here, so the two must be
// changed together.
constexpr std::array kNamedTables = {
    NamedTable{"random10", {10, ValueStyle::Random32}, "10 columns, random 32-bit values"},
    NamedTable{"small10", {10, ValueStyle::Below1000}, "10 columns, values 0..999"},
    NamedTable{"random1", {1, ValueStyle::Random32}, "1 column, random 32-bit values"},
    NamedTable{"random1000", {1000, ValueStyle::Random32}, "1000 columns, random 32-bit values"},
    NamedTable{"quoted10", {10, ValueStyle::QuotedMixed},
               "10 columns, random 32-bit values, half quoted, mixed separators, CR LF"},
    NamedTable{"cr10", {10, ValueStyle::Random32, Spelling::CR}, "random10 with CR line ends", "random10"},
    NamedTable{"crlf10", {10, ValueStyle::Random32, Spelling::CRLF}, "random10 with CR LF line ends", "random10"},
    NamedTable{"mixedends10", {10, ValueStyle::Random32, Spelling::MixedEnds},
               "random10 with LF, CR LF or CR at each line end", "random10"},
    NamedTable{"split10", {10, ValueStyle::Random32, Spelling::SplitRows}, "random10, every row over two lines"},
    NamedTable{"blankrows10", {10, ValueStyle::Random32, Spelling::BlankAfterRows},
               "random10 with a blank line after every row", "split10"},
    NamedTable{"splittenth10", {10, ValueStyle::Random32, Spelling::SplitTenthRows},
               "random10, every 10th row over two lines"},
    NamedTable{"blanktenth10", {10, ValueStyle::Random32, Spelling::BlankAfterTenRows},
               "random10 with a blank line after every 10th row", "splittenth10"},
    NamedTable{"commablank10", {10, ValueStyle::Random32, Spelling::CommaBlank},
               "random10 with a comma and a blank between values", "random10"},
    NamedTable{"blanks10", {10, ValueStyle::Random32, Spelling::BlankAround},
               "random10 with blanks and tabs around values", "random10"},
    NamedTable{"trailing10", {10, ValueStyle::Random32, Spelling::TrailingComma},
               "random10 with a comma at every line end", "random10"},
    NamedTable{"signs10", {10, ValueStyle::Random32, Spelling::SignsAndZeros},
               "random10 with + signs and leading zeros on some values", "random10"},
    NamedTable{"quotedblanks10", {10, ValueStyle::Random32, Spelling::QuotedBlanks},
               "random10, every value quoted with blanks inside the quotes", "random10"},
};

// Blanks around a spelled value, chosen by two bits.
constexpr std::array<std::string_view, 4> kBlanks = {"", " ", "\t", "  "};

// Separators between two values of a mixed row: a comma with blanks around
// it, or blanks alone.
constexpr std::array<std::string_view, 8> kMixedSeparators = {",", ", ", " ,", " , ", "\t", " ", ",\t", "\t,"};

// Grows a text in large pieces and hands each piece to Flush. A spelled table
// counts its bytes as written plainly.
template <class FlushPiece>
void ProduceTable(TableLayout Layout, std::int64_t Rows, std::int64_t Bytes, FlushPiece&& Flush) {
    constexpr std::size_t kPiece = 1 << 20;
    TableText Text(Layout);
    TableLayout PlainLayout = Layout;
    PlainLayout.Written = Spelling::Plain;
    // Plain starts from the same default seed and draws the same numbers as Text, so it counts
    // what the same rows take when written plainly. Tables made for one byte count therefore get
    // the same number of rows in whatever spelling.
    TableText Plain(PlainLayout);
    std::string Piece;
    // A piece is handed on only after the row that takes it to kPiece or past it, so the second
    // half is room for that row.
    Piece.reserve(2 * kPiece);
    std::string PlainRow;
    Text.AppendHeader(Piece);
    Plain.AppendHeader(PlainRow);
    std::int64_t PlainBytes = static_cast<std::int64_t>(PlainRow.size());
    // The row that reaches Bytes is still written whole, so the plain size ends less than one row
    // past it; a Bytes no larger than the header gives the header alone.
    for (std::int64_t Row = 0; Row < Rows && PlainBytes < Bytes; ++Row) {
        Text.AppendRow(Piece);
        PlainRow.clear();
        Plain.AppendRow(PlainRow);
        PlainBytes += static_cast<std::int64_t>(PlainRow.size());
        if (Piece.size() >= kPiece) {
            Flush(std::string_view(Piece));
            Piece.clear();
        }
    }
    // This piece is empty when the last row has just been flushed, so Flush has to take an empty
    // one.
    Flush(std::string_view(Piece));
}

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

void AppendValue(std::string& Out, std::int32_t Value) {
    // The longest value, -2147483648, takes 11 characters.
    char Digits[16];
    char* End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
    Out.append(Digits, End);
}

}  // namespace

std::span<const NamedTable> NamedTables() { return kNamedTables; }

const NamedTable* FindNamedTable(std::string_view Name) {
    const auto Found = std::find_if(kNamedTables.begin(), kNamedTables.end(),
                                    [&](const NamedTable& Each) { return Each.Name == Name; });
    return Found == kNamedTables.end() ? nullptr : &*Found;
}

TableText::TableText(TableLayout Layout, std::uint64_t Seed) : FLayout(Layout), FRandom(Seed) {}

void TableText::AppendHeader(std::string& Out) const {
    for (int Field = 0; Field < FLayout.Fields; ++Field) {
        if (Field > 0) Out += ',';
        Out += 'c';
        AppendValue(Out, Field + 1);
    }
    if (FLayout.Values == ValueStyle::QuotedMixed) {
        Out += "\r\n";
    } else {
        // Bits of 0 make the header of a MixedEnds table end in LF.
        AppendLineEnd(Out, 0);
    }
}

void TableText::AppendRow(std::string& Out) {
    std::uint64_t Bits = 0;
    for (int Field = 0; Field < FLayout.Fields; ++Field) {
        // One number is drawn here for a field whatever Written says; an extra draw for one
        // spelling would shift all later values.
        Bits = FRandom();
        if (FLayout.Values == ValueStyle::QuotedMixed) {
            if (Field > 0) Out += kMixedSeparators[(Bits >> 40) % kMixedSeparators.size()];
            AppendMixedValue(Out, static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits)));
            continue;
        }
        if (Field > 0) {
            // The line end stands in for the comma: with 10 fields, Field 5 starts the second
            // line, after five values. A single field never splits, since Field 0 does not get
            // here.
            if (Field == FLayout.Fields / 2 && SplitsThisRow()) {
                Out += '\n';
            } else {
                Out += FLayout.Written == Spelling::CommaBlank ? ", " : ",";
            }
        }
        AppendSpelledValue(Out, Bits);
    }
    if (FLayout.Values == ValueStyle::QuotedMixed) {
        if (FRandom() % 5 == 0) Out += ',';  // a trailing comma adds no value
        Out += "\r\n";
        return;
    }
    if (FLayout.Written == Spelling::TrailingComma) Out += ',';
    // Bits still holds the draw of the last field, which picks the line end of a MixedEnds row.
    AppendLineEnd(Out, Bits);
    // A second line end right after the first makes the blank line. FRow goes up only after this,
    // so SplitsThisRow and this test see the same number within a row.
    if (FLayout.Written == Spelling::BlankAfterRows ||
        (FLayout.Written == Spelling::BlankAfterTenRows && FRow % 10 == 9)) {
        AppendLineEnd(Out, Bits);
    }
    ++FRow;
}

bool TableText::SplitsThisRow() const {
    return FLayout.Written == Spelling::SplitRows || (FLayout.Written == Spelling::SplitTenthRows && FRow % 10 == 9);
}

// A value of the first two styles, from the bits drawn for it; the bits above
// the value's choose how it is written.
void TableText::AppendSpelledValue(std::string& Out, std::uint64_t Bits) const {
    // Below1000 scales the upper 32 bits to 0..999 instead of taking a remainder: an upper half of
    // 2^31 gives 2^31 * 1000 / 2^32 = 500.
    const auto Value = FLayout.Values == ValueStyle::Below1000
                           ? static_cast<std::int32_t>(((Bits >> 32) * 1000) >> 32)
                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits));
    const std::string_view Before = kBlanks[(Bits >> 40) % kBlanks.size()];
    const std::string_view After = kBlanks[(Bits >> 42) % kBlanks.size()];
    switch (FLayout.Written) {
        case Spelling::BlankAround:
            Out += Before;
            AppendValue(Out, Value);
            Out += After;
            break;
        case Spelling::QuotedBlanks:
            Out += '"';
            Out += Before;
            AppendValue(Out, Value);
            Out += After;
            Out += '"';
            break;
        case Spelling::SignsAndZeros: {
            // Widened because the negation of -2147483648 does not fit in 32 bits. The sign goes
            // out before the zeros, so -7 with two zeros becomes -007.
            const std::int64_t Wide = Value;
            if (Wide < 0) {
                Out += '-';
            } else if ((Bits >> 44) & 1) {
                Out += '+';
            }
            Out.append((Bits >> 45) % 4, '0');
            char Digits[24];
            Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Wide < 0 ? -Wide : Wide).ptr);
            break;
        }
        default:
            AppendValue(Out, Value);
            break;
    }
}

void TableText::AppendLineEnd(std::string& Out, std::uint64_t Bits) const {
    constexpr std::array<std::string_view, 3> kMixedEnds = {"\n", "\r\n", "\r"};
    switch (FLayout.Written) {
        case Spelling::CR:
            Out += '\r';
            break;
        case Spelling::CRLF:
            Out += "\r\n";
            break;
        case Spelling::MixedEnds:
            Out += kMixedEnds[(Bits >> 48) % kMixedEnds.size()];
            break;
        default:
            Out += '\n';
            break;
    }
}

// Unquoted, quoted, or quoted with blanks inside the quotes that the trim removes.
void TableText::AppendMixedValue(std::string& Out, std::int32_t Value) {
    // A further draw, besides the one for the value: of eight outcomes three are quoted, one is
    // quoted with blanks and four are plain.
    switch (FRandom() % 8) {
        case 0:
        case 1:
        case 2:
            Out += '"';
            AppendValue(Out, Value);
            Out += '"';
            break;
        case 3:
            Out += "\" ";
            AppendValue(Out, Value);
            Out += "\t\"";
            break;
        default:
            AppendValue(Out, Value);
            break;
    }
}

std::string TableOfRows(TableLayout Layout, std::int64_t Rows) {
    std::string Table;
    ProduceTable(Layout, Rows, kUnlimited, [&](std::string_view Piece) { Table += Piece; });
    return Table;
}

std::string TableOfBytes(TableLayout Layout, std::int64_t Bytes) {
    std::string Table;
    // Bytes counts the plain spelling, so a wider one can outgrow this reserve and make the string
    // reallocate.
    Table.reserve(static_cast<std::size_t>(Bytes) + (1 << 20));
    ProduceTable(Layout, kUnlimited, Bytes, [&](std::string_view Piece) { Table += Piece; });
    return Table;
}

void WriteTableOfBytes(TableLayout Layout, std::int64_t Bytes, const std::string& Path) {
    // Written under another name and renamed at the end, so that Path is never seen half written.
    const std::string Partial = Path + ".partial";
    std::FILE* Out = std::fopen(Partial.c_str(), "wb");
    if (Out == nullptr) throw std::runtime_error("cannot create " + Partial + ": " + std::strerror(errno));
    bool Failed = false;
    ProduceTable(Layout, kUnlimited, Bytes, [&](std::string_view Piece) {
        // After a first short write the later pieces are still generated but no longer written.
        Failed = Failed || std::fwrite(Piece.data(), 1, Piece.size(), Out) != Piece.size();
    });
    // fclose writes out what is still buffered, so its failure counts too; it stands first so that
    // the file is closed even after a failed write.
    Failed = std::fclose(Out) != 0 || Failed;
    if (Failed || std::rename(Partial.c_str(), Path.c_str()) != 0) {
        // Copied before the remove, which may set errno anew.
        const std::string Reason = std::strerror(errno);
        std::remove(Partial.c_str());
        throw std::runtime_error("cannot write " + Path + ": " + Reason);
    }
}
