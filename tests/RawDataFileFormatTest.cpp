// What a table's bytes mean: line ends, the field and row counts, the values
// of the body, and the scratch file and cell reads they give.

#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Checks what a readable table turns into: row and field counts, the bytes of TEMP.DAT and the
// cells read back. TableFormat runs each FormatCase through a whole construction and compares the
// scratch file twice, while the object holds it and again after its destruction. HeaderFields
// tests the field count on header text alone, without files. Lifecycle covers absent tables,
// replacing and keeping the scratch file, and reads in scattered order.
struct FormatCase {
    const char* Name;
    std::string Table;
    // Counts body lines, not values: blank lines count, so "1", blank, "2", blank are 4 rows with
    // 2 values.
    std::int32_t DataCount;
    // Comes from the header alone; a header of blanks gives 0 even when the body holds values.
    std::int32_t FieldCount;
    // All values in reading order, regardless of lines. Their number need not be rows times
    // fields: UnequalLinesShiftValues has 8 values for 3 rows of 3.
    std::vector<std::int32_t> Values;
};

void PrintTo(const FormatCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Some literals are split on purpose: without the break, "\0" before "12" would read as one octal
// escape, and the "a" after "\xBF" would join the hexadecimal one. The s suffix keeps bytes after
// an embedded NUL. In CarriageReturnThenCrLfIsTwoLineEnds the first return ends the header and the
// CR LF pair ends a blank row, so the 1 stands in row two.
const FormatCase kFormatCases[] = {
    {"WorkedExample", "a,b,c\r\n1,2,3\r\n4,5,6\r\n", 2, 3, {1, 2, 3, 4, 5, 6}},
    {"LoneLineFeeds", "a,b,c\n1,2,3\n4,5,6", 2, 3, {1, 2, 3, 4, 5, 6}},
    {"LoneCarriageReturns", "a,b,c\r1,2,3\r4,5,6\r", 2, 3, {1, 2, 3, 4, 5, 6}},
    {"MixedLineEnds", "h\r\n1\n2\r3", 3, 1, {1, 2, 3}},
    {"CarriageReturnThenCrLfIsTwoLineEnds", "h\r\r\n1", 2, 1, {1}},
    {"ZeroBytes", "", 0, 0, {}},
    {"HeaderOnlyWithoutLineEnd", "a,b", 0, 2, {}},
    {"HeaderOnlyWithTrailingComma", "a,b,\n", 0, 2, {}},
    {"HeaderOfSingleName", "x\n1\n", 1, 1, {1}},
    {"HeaderOfTwoCommas", ",,\n1,2\n", 1, 2, {1, 2}},
    {"HeaderCommaInsideQuotesCounts", "\"a,b\",c\n1\n", 1, 3, {1}},
    {"HeaderTrailingBlanksTrimmedBeforeComma", "a,b, \t\n1\n", 1, 2, {1}},
    {"HeaderOfBlanksOnly", " \t \n1,2\n3\n", 2, 0, {1, 2, 3}},
    {"HeaderByteOrderMarkIsText", "\xEF\xBB\xBF" "a,b\n1,2\n", 1, 2, {1, 2}},
    {"FinalLineEndAddsNoRow", "a\n1\n", 1, 1, {1}},
    {"BlankBodyLinesAreRows", "a\n1\n\n2\n\n", 4, 1, {1, 2}},
    {"UnequalLinesShiftValues", "a,b,c\n1,2,3\n4,5\n6,7,8\n", 3, 3, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"BlanksSeparateLikeCommas", "a,b,c\n1 2\t3\n", 1, 3, {1, 2, 3}},
    {"TrailingCommaOnEachLine", "a,b\n1,2,\n3,4,\n", 2, 2, {1, 2, 3, 4}},
    {"LineOfOnlyACommaSeparates", "a\n1\n,\n2\n", 3, 1, {1, 2}},
    {"BlanksAroundCommas", "a,b\n 1 , 2 \n", 1, 2, {1, 2}},
    {"QuotedValueTrimmed", "a\n\" 12 \"\n", 1, 1, {12}},
    {"QuotedValueEndsAtClosingQuote", "a,b\n\"1\"2\n", 1, 2, {1, 2}},
    {"QuotedValueSpansLines", "a\n\"1\n\",2\n", 2, 1, {1, 2}},
    {"SignsAndLeadingZeros", "a\n+7,-0,007,-2147483648,2147483647\n", 1, 1, {7, 0, 7, INT_MIN, INT_MAX}},
    {"StoredMissingValueReadsBackAsItself", "a,b\n-2147483647,5\n", 1, 2, {-2147483647, 5}},
    {"NulBytesTrimmedAtTokenEnds", "a\n\0" "12\0,3\n"s, 1, 1, {12, 3}},
    {"NulBytesDoNotEndTheInput", "a\0,b\n1\0\n2\n"s, 2, 2, {1, 2}},
    {"ThousandFieldsOfOneLine", "h" + std::string(999, ',') + "x\n1\n", 1, 1000, {1}},
};

class TableFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(TableFormat, CountsScratchBytesAndCells) {
    const FormatCase& Case = GetParam();
    WorkingDirectory::Write("TEST.TXT", Case.Table);
    WriteOlderScratchFile();

    {
        // The inner scope ends the object's life before the last comparison, which reads the file
        // as any other program would.
        TRawDataFile Data("TEST.TXT");

        EXPECT_EQ(Data.DataCount(), Case.DataCount);
        EXPECT_EQ(Data.FieldCount(), Case.FieldCount);
        ExpectHeldScratchBytes(ScratchBytes(Case.Values));
        ExpectCells(Data, Case.Values);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes(Case.Values));
}

INSTANTIATE_TEST_SUITE_P(Tables, TableFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct HeaderCase {
    std::string Header;
    std::int32_t Fields;
};

// The quotes make an empty or blank header visible in a failure message.
void PrintTo(const HeaderCase& Case, std::ostream* Out) { *Out << '"' << Case.Header << '"'; }

class HeaderFields : public ::testing::TestWithParam<HeaderCase> {};

// The rule is one field per comma, plus one if anything but blanks follows the last comma: "a,b,c"
// gives 3, "a,b,c," also 3, "," gives 1. Quotes do not protect a comma, and a blank header gives
// 0.
TEST_P(HeaderFields, CountFieldsFollowsTheCommaRule) {
    EXPECT_EQ(TRawDataFile::CountFields(GetParam().Header), GetParam().Fields) << GetParam().Header;
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderFields,
                         ::testing::Values(HeaderCase{"", 0}, HeaderCase{" \t\r", 0}, HeaderCase{"a", 1},
                                           HeaderCase{"a,b,c", 3}, HeaderCase{"a,b,c,", 3},
                                           HeaderCase{",,", 2}, HeaderCase{",", 1},
                                           HeaderCase{"a,,b", 3}, HeaderCase{"  a , b  ", 2},
                                           HeaderCase{"a,b,\t ", 2}, HeaderCase{"\"x,y\"", 2}));

class Lifecycle : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

TEST_F(Lifecycle, MissingTableGivesEmptyScratchFileAndZeroCounts) {
    // Old content is put there first, so an empty file afterwards proves that it was replaced
    // although there was no table.
    WorkingDirectory::Write("TEMP.DAT", "stale content");

    {
        TRawDataFile Data("TEST.TXT");

        EXPECT_EQ(Data.DataCount(), 0);
        EXPECT_EQ(Data.FieldCount(), 0);
        ExpectHeldScratchBytes("");
        // With no rows at all, a read yields the missing-cell value instead of throwing.
        EXPECT_EQ(Data.GetData(0, 0), TRawDataFile::kMissingCell);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

TEST_F(Lifecycle, DirectoryNamedLikeTheTableIsNoTable) {
    // A directory is treated like an absent table, with zero rows and no exception.
    std::filesystem::create_directory("TEST.TXT");

    {
        TRawDataFile Data("TEST.TXT");

        EXPECT_EQ(Data.DataCount(), 0);
        ExpectHeldScratchBytes("");
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

TEST_F(Lifecycle, SecondConstructionReplacesTheScratchFile) {
    WorkingDirectory::Write("TEST.TXT", "a,b\n1,2\n3,4\n");
    { TRawDataFile First("TEST.TXT"); }
    // The second table is shorter, one value after four, so leftovers of the first would show in
    // the comparison of the whole file.
    WorkingDirectory::Write("TEST.TXT", "a\n9\n");

    {
        TRawDataFile Second("TEST.TXT");

        ExpectHeldScratchBytes(ScratchBytes({9}));
        EXPECT_EQ(Second.GetData(0, 0), 9);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({9}));
}

TEST_F(Lifecycle, ScratchFileStaysOnDiskAfterDestruction) {
    WorkingDirectory::Write("TEST.TXT", "a\n5\n");
    { TRawDataFile Data("TEST.TXT"); }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({5}));
}

TEST_F(Lifecycle, ReadsAnywhereInALargeTable) {
    // Cells spread over many read-ahead blocks, read in an order that jumps back and forth.
    constexpr std::int32_t kRows = 50000;
    std::string Table = "a,b,c\n";
    for (std::int32_t Row = 0; Row < kRows; ++Row) {
        Table += std::to_string(Row) + "," + std::to_string(-Row) + "," + std::to_string(Row * 3) + "\n";
    }
    WorkingDirectory::Write("TEST.TXT", Table);

    TRawDataFile Data("TEST.TXT");

    ASSERT_EQ(Data.DataCount(), kRows);
    for (std::int32_t Step = 0; Step < kRows; ++Step) {
        // 7919 shares no factor with 50000, so each row is visited exactly once, in jumps: 0,
        // 7919, 15838, and at step 7 back to 5433. The largest product, 49999 * 7919, is about 396
        // million and fits 32 bits.
        const std::int32_t Row = (Step * 7919) % kRows;
        // ASSERT stops at the first wrong cell instead of reporting up to 150000 of them.
        ASSERT_EQ(Data.GetData(Row, 0), Row);
        ASSERT_EQ(Data.GetData(Row, 1), -Row);
        ASSERT_EQ(Data.GetData(Row, 2), Row * 3);
    }
}

}  // namespace
