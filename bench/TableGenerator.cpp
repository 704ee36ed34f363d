/*
 * Generates tables from a seeded random engine. ProduceTable has a TableText append the header and
 * then row after row to a buffer, which it hands on in pieces of about 1 MiB; the public functions
 * join these in a string or write them to a file. The bytes depend on the order of the random
 * draws, so adding, dropping or moving one changes the values that follow it.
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

constexpr std::array kNamedTables = {
    NamedTable{"random10", {10, ValueStyle::Random32}, "10 columns, random 32-bit values"},
    NamedTable{"small10", {10, ValueStyle::Below1000}, "10 columns, values 0..999"},
    NamedTable{"random1", {1, ValueStyle::Random32}, "1 column, random 32-bit values"},
    NamedTable{"random1000", {1000, ValueStyle::Random32}, "1000 columns, random 32-bit values"},
    NamedTable{"quoted10", {10, ValueStyle::QuotedMixed},
               "10 columns, random 32-bit values, half quoted, mixed separators, CR LF"},
};

// Separators between two values of a mixed row: a comma with blanks around
// it, or blanks alone.
constexpr std::array<std::string_view, 8> kMixedSeparators = {",", ", ", " ,", " , ", "\t", " ", ",\t", "\t,"};

// Grows a text in large pieces and hands each piece to Flush.
template <class FlushPiece>
void ProduceTable(TableLayout Layout, std::int64_t Rows, std::int64_t Bytes, FlushPiece&& Flush) {
    constexpr std::size_t kPiece = 1 << 20;
    TableText Text(Layout);
    std::string Piece;
    // A piece is flushed once it reaches kPiece and so overshoots by less than one row; the
    // doubled room spares the buffer from growing.
    Piece.reserve(2 * kPiece);
    Text.AppendHeader(Piece);
    std::int64_t Written = 0;
    // Checked before each row, so a table ends in a whole row and may pass Bytes: with a limit of
    // 100 and 95 bytes so far, one more full row is added.
    for (std::int64_t Row = 0; Row < Rows && Written + static_cast<std::int64_t>(Piece.size()) < Bytes; ++Row) {
        Text.AppendRow(Piece);
        if (Piece.size() >= kPiece) {
            Written += static_cast<std::int64_t>(Piece.size());
            Flush(std::string_view(Piece));
            Piece.clear();
        }
    }
    Flush(std::string_view(Piece));
}

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

void AppendValue(std::string& Out, std::int32_t Value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its error code is not looked at.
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
    Out += FLayout.Values == ValueStyle::QuotedMixed ? "\r\n" : "\n";
}

void TableText::AppendRow(std::string& Out) {
    for (int Field = 0; Field < FLayout.Fields; ++Field) {
        // One draw serves the whole field: in a mixed row the low 32 bits give the value and bits
        // 40 to 42 pick one of the eight separators.
        const std::uint64_t Bits = FRandom();
        switch (FLayout.Values) {
            case ValueStyle::Random32:
                if (Field > 0) Out += ',';
                AppendValue(Out, static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits)));
                break;
            case ValueStyle::Below1000:
                if (Field > 0) Out += ',';
                // Scales the upper 32 bits to 0..999 without a division: 0x80000000 gives 500, and
                // 0xFFFFFFFF gives 999.
                AppendValue(Out, static_cast<std::int32_t>(((Bits >> 32) * 1000) >> 32));
                break;
            case ValueStyle::QuotedMixed:
                if (Field > 0) Out += kMixedSeparators[(Bits >> 40) % kMixedSeparators.size()];
                AppendMixedValue(Out, static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits)));
                break;
        }
    }
    if (FLayout.Values == ValueStyle::QuotedMixed) {
        if (FRandom() % 5 == 0) Out += ',';  // a trailing comma adds no value
        Out += "\r\n";
    } else {
        Out += '\n';
    }
}

// Unquoted, quoted, or quoted with blanks inside the quotes that the trim removes.
void TableText::AppendMixedValue(std::string& Out, std::int32_t Value) {
    // Four of the eight outcomes quote the value, which makes the half, and one of those four pads
    // it.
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
    // The extra 1 MiB takes the last row's overshoot, so that joining the pieces need not
    // reallocate.
    Table.reserve(static_cast<std::size_t>(Bytes) + (1 << 20));
    ProduceTable(Layout, kUnlimited, Bytes, [&](std::string_view Piece) { Table += Piece; });
    return Table;
}

void WriteTableOfBytes(TableLayout Layout, std::int64_t Bytes, const std::string& Path) {
    // Written beside Path and renamed onto it only after a successful close, so a failure leaves
    // whatever stood at Path as it was.
    const std::string Partial = Path + ".partial";
    std::FILE* Out = std::fopen(Partial.c_str(), "wb");
    if (Out == nullptr) throw std::runtime_error("cannot create " + Partial + ": " + std::strerror(errno));
    bool Failed = false;
    ProduceTable(Layout, kUnlimited, Bytes, [&](std::string_view Piece) {
        Failed = Failed || std::fwrite(Piece.data(), 1, Piece.size(), Out) != Piece.size();
    });
    // fclose comes first in the expression so that it runs even after a failed write; it also
    // flushes buffered data, so a full disk may show only here.
    Failed = std::fclose(Out) != 0 || Failed;
    if (Failed || std::rename(Partial.c_str(), Path.c_str()) != 0) {
        // Taken before std::remove, which may change errno.
        const std::string Reason = std::strerror(errno);
        std::remove(Partial.c_str());
        throw std::runtime_error("cannot write " + Path + ": " + Reason);
    }
}
