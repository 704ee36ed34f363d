// The integer notation that values are read in, and Trim around it.

#include "Exceptions.h"
#include "IntegerScanner.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

// Pairs a text with the verdict and value it must give. The same rows run through two tests:
// StrToInt takes the text whole, IntegerScanner takes it in two pieces, and both must agree with
// the row. Value counts only when Valid is true. Trim and IntToStr are checked separately with
// texts of their own.
struct NotationCase {
    std::string Text;
    bool Valid;
    std::int32_t Value;
};

void PrintTo(const NotationCase& Case, std::ostream* Out) { *Out << '"' << Case.Text << '"'; }

class IntegerNotation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(IntegerNotation, StrToIntAcceptsExactlyTheNotation) {
    const NotationCase& Case = GetParam();
    if (Case.Valid) {
        EXPECT_EQ(StrToInt(Case.Text), Case.Value) << Case.Text;
    } else {
        EXPECT_THROW(StrToInt(Case.Text), EConvertError) << Case.Text;
    }
}

TEST_P(IntegerNotation, SplitAtEveryPointGivesTheSameResult) {
    const NotationCase& Case = GetParam();
    // Both ends are included, so one piece may be empty: "-42" is fed as ""|"-42", "-"|"42",
    // "-4"|"2" and "-42"|"". The empty text gets one round with two empty pieces.
    for (std::size_t Cut = 0; Cut <= Case.Text.size(); ++Cut) {
        // The scanner carries its state from one Feed to the next, so each cut needs a new one.
        IntegerScanner Scanner;
        Scanner.Feed(Case.Text.data(), Case.Text.data() + Cut);
        Scanner.Feed(Case.Text.data() + Cut, Case.Text.data() + Case.Text.size());
        std::int32_t Value = 0;
        ASSERT_EQ(Scanner.Result(Value), Case.Valid) << Case.Text << " cut at " << Cut;
        if (Case.Valid) {
            EXPECT_EQ(Value, Case.Value);
        }
    }
}

// The limits are tested from both sides: 2147483647 passes and 2147483648 fails, while -2147483648
// passes and -2147483649 fails. Length alone is no fault, as the thirty-digit 12 shows.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerNotation,
    ::testing::Values(NotationCase{"0", true, 0}, NotationCase{"42", true, 42}, NotationCase{"+42", true, 42},
                      NotationCase{"-42", true, -42}, NotationCase{"-0", true, 0},
                      NotationCase{"000000000000000000000000000012", true, 12},
                      NotationCase{"2147483647", true, INT_MAX}, NotationCase{"-2147483648", true, INT_MIN},
                      NotationCase{"+2147483647", true, INT_MAX}, NotationCase{"2147483648", false, 0},
                      NotationCase{"-2147483649", false, 0}, NotationCase{"99999999999999999999", false, 0},
                      NotationCase{"", false, 0}, NotationCase{"+", false, 0}, NotationCase{"-", false, 0},
                      NotationCase{"1-", false, 0}, NotationCase{"--1", false, 0}, NotationCase{"+-1", false, 0},
                      NotationCase{"0x1A", false, 0}, NotationCase{"$1A", false, 0}, NotationCase{"1e3", false, 0},
                      NotationCase{"1.0", false, 0}, NotationCase{"1 2", false, 0}, NotationCase{" 1", false, 0},
                      NotationCase{"1 ", false, 0}, NotationCase{"\xD9\xA1", false, 0}));

TEST(Trim, RemovesCodesUpTo32AtBothEndsOnly) {
    // The length is given because the text holds NUL bytes. Twelve covers the eleven written bytes
    // and the literal's own terminator, and the blank between 1 and 2 must stay.
    EXPECT_EQ(Trim(std::string("\0\t\r\n 1 2\x1f \0", 12)), "1 2");
    EXPECT_EQ(Trim(" \x01 "), "");
    // 0xA0 is above 32 only as an unsigned byte; compared as a signed char it would be negative
    // and get trimmed.
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
}

TEST(IntToStr, SignedDecimal) {
    EXPECT_EQ(IntToStr(-2147483647), "-2147483647");
    EXPECT_EQ(IntToStr(0), "0");
}

}  // namespace
