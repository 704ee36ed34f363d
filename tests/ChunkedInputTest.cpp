// The body may reach the tokenizer in pieces of any size: every way of cutting
// it must give the same values, the same error and the same line numbers.

#include "CellBuffer.h"
#include "Exceptions.h"
#include "ValueTokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Result {
    std::string Cells;
    std::string Error;
    std::int64_t Line = 0;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const Result& R) {
    return Out << "cells " << R.Cells.size() / 4 << ", error '" << R.Error << "', line " << R.Line;
}

// Feeds Body cut at the given points; Cuts must be ascending.
Result Tokenize(const std::string& Body, const std::vector<std::size_t>& Cuts) {
    CellBuffer Cells(4 * Body.size() + 4);
    ValueTokenizer Tokenizer(Cells, "T", 2, false);
    Result Out;
    try {
        std::size_t From = 0;
        for (std::size_t Cut : Cuts) {
            Tokenizer.Feed(Body.data() + From, Body.data() + Cut);
            From = Cut;
        }
        Tokenizer.Feed(Body.data() + From, Body.data() + Body.size());
        Tokenizer.Finish();
        Out.Line = Tokenizer.Line();
    } catch (const EConvertError& Error) {
        Out.Error = Error.Message();
    }
    Out.Cells.assign(Cells.Data(), Cells.Size());
    return Out;
}

class ChunkedInput : public ::testing::TestWithParam<std::string> {};

TEST_P(ChunkedInput, EveryOneAndTwoCutSplitGivesTheWholeResult) {
    const std::string& Body = GetParam();
    const Result Whole = Tokenize(Body, {});
    for (std::size_t First = 0; First <= Body.size(); ++First) {
        ASSERT_EQ(Tokenize(Body, {First}), Whole) << "cut at " << First;
        for (std::size_t Second = First; Second <= Body.size(); ++Second) {
            ASSERT_EQ(Tokenize(Body, {First, Second}), Whole) << "cuts at " << First << ", " << Second;
        }
    }
}

TEST_P(ChunkedInput, ByteByByteGivesTheWholeResult) {
    const std::string& Body = GetParam();
    std::vector<std::size_t> Cuts;
    for (std::size_t Cut = 1; Cut < Body.size(); ++Cut) Cuts.push_back(Cut);
    EXPECT_EQ(Tokenize(Body, Cuts), Tokenize(Body, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ChunkedInput,
    ::testing::Values("12,-345,+6\r\n7 8\t9,\r\n\r\n10\r11\n", "\"1\"\"2\",\"3\r\n\",\" 4 \"5\n",
                      "-2147483648,2147483647,0000000017\n", "1,2\r\n3,x\r\n4\n", "1,\r\n,2\n",
                      "\"\r\n\r\n\"\"x", std::string("1\0,\0" "2\0\r\n3", 9), "12\r\n\"34\r\n",
                      "99999999999 1\n", "5,\"6\"\"\n"));

}  // namespace
