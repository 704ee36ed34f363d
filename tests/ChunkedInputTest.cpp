// The body may reach the tokenizer in pieces of any size: every way of cutting
// it must give the same values, the same error and the same line numbers.

#include "TokenizeBody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChunkedInput : public ::testing::TestWithParam<std::string> {};

TEST_P(ChunkedInput, EveryOneAndTwoCutSplitGivesTheWholeResult) {
    const std::string& Body = GetParam();
    const TokenizedBody Whole = TokenizeBody(Body, {});
    for (std::size_t First = 0; First <= Body.size(); ++First) {
        ASSERT_EQ(TokenizeBody(Body, {First}), Whole) << "cut at " << First;
        for (std::size_t Second = First; Second <= Body.size(); ++Second) {
            ASSERT_EQ(TokenizeBody(Body, {First, Second}), Whole) << "cuts at " << First << ", " << Second;
        }
    }
}

TEST_P(ChunkedInput, ByteByByteGivesTheWholeResult) {
    const std::string& Body = GetParam();
    std::vector<std::size_t> Cuts;
    for (std::size_t Cut = 1; Cut < Body.size(); ++Cut) Cuts.push_back(Cut);
    EXPECT_EQ(TokenizeBody(Body, Cuts), TokenizeBody(Body, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ChunkedInput,
    ::testing::Values("12,-345,+6\r\n7 8\t9,\r\n\r\n10\r11\n", "\"1\"\"2\",\"3\r\n\",\" 4 \"5\n",
                      "-2147483648,2147483647,0000000017\n", "1,2\r\n3,x\r\n4\n", "1,\r\n,2\n",
                      "\"\r\n\r\n\"\"x", std::string("1\0,\0" "2\0\r\n3", 9), "12\r\n\"34\r\n",
                      "99999999999 1\n", "5,\"6\"\"\n"));

}  // namespace
