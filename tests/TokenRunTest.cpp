// Long stretches of tokens with one separator each are scanned a few
// kilobytes at a time and read all at once; such a run breaks off before
// anything else, and what follows goes as it would without runs. Each
// classifier (AVX2 only where the processor has it) must give the cells, the
// error and the line count of the plain path.

#include "ConversionPathName.h"
#include "TokenizeBody.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Tokens of every length from 1 to 17 bytes, signs, the range's edges, and
// every separator that a run takes: ',', LF, CR, CR LF, a blank, a tab.
std::string MixedTokens() {
    const std::string kTokens[] = {"7", "-8", "+9", "10", "-11", "123", "4567", "-999", "+12", "12345",
                                   "-123456", "1234567", "+12345678", "-123456789", "2147483647",
                                   "-2147483648", "+2147483647", "0000000042", "-000000000042",
                                   "0000000000000042", "+000000000000042"};
    std::string Mixed;
    for (int I = 0; I < 300; ++I) {
        Mixed += kTokens[(I * 7) % std::size(kTokens)];
        Mixed += I % 11 == 10 ? "\n" : I % 13 == 12 ? "\r\n" : I % 23 == 22 ? "\r" : I % 17 == 16 ? " "
               : I % 19 == 18 ? "\t" : ",";
    }
    return Mixed;
}

class TokenRuns : public ::testing::TestWithParam<ConversionPath> {};

// Each awkward piece comes after a stretch of 0 to 160 bytes, where the first
// run breaks off, or of 2000 to 2160 bytes, where a run is cut by its length,
// and mixed tokens follow.
TEST_P(TokenRuns, AgreeWithThePlainPathWhereverTheyBreakOff) {
    const std::string kAwkward[] = {
        "\"5\"", "\r\n", "\r\r\n", "\n\n", "\r\n\r\n", "\n\r", ",,", "  ", "x", "-", "+", "--1", "1-2",
        "2147483648", "-2147483649", "+2147483648", "9999999999", "00000000000000042", "-0000000000000042",
        "+000000000000042", "0000000000000042", "12345678901234567", "-2147483648", "2147483647"};
    const std::string Mixed = MixedTokens();
    for (const std::string& Awkward : kAwkward) {
        for (int Before = 0; Before < 2160; Before += Before < 160 ? 1 : Before == 160 ? 1840 : 2) {
            std::string Body;
            for (int I = 0; static_cast<int>(Body.size()) < Before; ++I) {
                Body += std::to_string((I * 7919) % (I % 10 == 0 ? 1 : 1000000000 / (I % 10 + 1)));
                Body += I % 10 == 9 ? (I % 20 == 19 ? "\r\n" : "\n") : ",";
            }
            Body.resize(Before);
            if (!Body.empty() && Body.back() >= '0' && Body.back() <= '9') Body += ',';
            Body += Awkward + "," + Mixed;
            ASSERT_EQ(TokenizeBody(Body, {}, GetParam()), TokenizeBody(Body, {}, ConversionPath::ByteRule))
                << "after " << Before << " bytes: " << ::testing::PrintToString(Awkward);
        }
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Classifiers, TokenRuns, ::testing::Values(ConversionPath::Sse2Blocks, ConversionPath::Avx2Blocks),
                         [](const auto& Info) { return ::testing::PrintToString(Info.param); });
