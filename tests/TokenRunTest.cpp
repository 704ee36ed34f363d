// Long stretches of tokens, with one separator each, with several, or
// quoted and with blanks around the commas, are scanned a few kilobytes at a time and read
// all at once; such a run breaks off before anything else, and what follows
// goes as it would without runs. Each
// classifier (AVX2 and AVX-512 only where the processor has them) must give the cells, the
// error and the line count of the plain path.

#include "AwkwardPieces.h"
#include "ConversionPathName.h"
#include "ConversionPaths.h"
#include "GuardedBytes.h"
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

// A stretch of exactly Bytes bytes that ends between tokens: values of 1 to
// 10 digits, bare, quoted and quoted with blanks, between separators of every
// kind a quoted run takes, then blanks up to the length.
std::string QuotedStretch(int Bytes) {
    const std::string kSeparators[] = {",", ", ", " ,", " , ", "\t", " ", ",\t", "\r\n", ",\r\n", "\n"};
    const std::string kQuotes[][2] = {{"", ""}, {"\"", "\""}, {"\" ", "\t\""}, {"\"\t ", "\""}};
    std::string Stretch;
    for (int I = 0;; ++I) {
        const auto& Quote = kQuotes[(I * 5) % std::size(kQuotes)];
        const std::string Token = Quote[0] + std::to_string((I * 7919) % (1000000000 / (I % 10 + 1)) - I % 3) +
                                  Quote[1] + kSeparators[(I * 3) % std::size(kSeparators)];
        if (static_cast<int>(Stretch.size() + Token.size()) > Bytes) break;
        Stretch += Token;
    }
    Stretch.resize(static_cast<std::size_t>(Bytes), ' ');
    return Stretch;
}

// A stretch of exactly Bytes bytes that ends between tokens: every value
// quoted, with 0 to 2 blanks or tabs inside the quotes on each side and a
// sign or none, between separators of every kind, then blanks up to the
// length.
std::string AllQuotedStretch(int Bytes) {
    const std::string kSeparators[] = {",", "\n", ", ", ",\r\n", " ", "\r\n", " ,\t", "\r"};
    const std::string kBlanks[] = {"", " ", "\t", "  ", " \t"};
    const std::string kSigns[] = {"", "-", "", "+", "-00"};
    std::string Stretch;
    for (int I = 0;; ++I) {
        const std::string Token = "\"" + kBlanks[(I * 3) % std::size(kBlanks)] + kSigns[(I * 7) % std::size(kSigns)] +
                                  std::to_string((I * 7919) % (1000000000 / (I % 10 + 1))) +
                                  kBlanks[(I * 2) % std::size(kBlanks)] + "\"" +
                                  kSeparators[(I * 5) % std::size(kSeparators)];
        if (static_cast<int>(Stretch.size() + Token.size()) > Bytes) break;
        Stretch += Token;
    }
    Stretch.resize(static_cast<std::size_t>(Bytes), ' ');
    return Stretch;
}

std::string PlainStretch(int Bytes) {
    std::string Stretch;
    for (int I = 0; static_cast<int>(Stretch.size()) < Bytes; ++I) {
        Stretch += std::to_string((I * 7919) % (I % 10 == 0 ? 1 : 1000000000 / (I % 10 + 1)));
        Stretch += I % 10 == 9 ? (I % 20 == 19 ? "\r\n" : "\n") : ",";
    }
    Stretch.resize(static_cast<std::size_t>(Bytes));
    if (!Stretch.empty() && Stretch.back() >= '0' && Stretch.back() <= '9') Stretch += ',';
    return Stretch;
}

// A stretch of exactly Bytes bytes that ends between tokens: values with and
// without signs between two or more separators of every kind, then blanks up
// to the length.
std::string SeparatedStretch(int Bytes) {
    const std::string kSeparators[] = {", ", ",\n", "\n\n", " ,", "\t,", "\n,", "\r\r", "\n\r", ",\r\n",
                                       "  ,  ", "\r\n\r\n", ",", "\t\t", " , ", "\n"};
    const std::string kSigns[] = {"", "-", "+", "", "-0", "+00"};
    std::string Stretch;
    for (int I = 0;; ++I) {
        const std::string Token = kSigns[(I * 5) % std::size(kSigns)] +
                                  std::to_string((I * 7919) % (1000000000 / (I % 10 + 1))) +
                                  kSeparators[(I * 7) % std::size(kSeparators)];
        if (static_cast<int>(Stretch.size() + Token.size()) > Bytes) break;
        Stretch += Token;
    }
    Stretch.resize(static_cast<std::size_t>(Bytes), ' ');
    return Stretch;
}

class TokenRuns : public ::testing::TestWithParam<ConversionPath> {
protected:
    // Each awkward piece comes after a stretch of 0 to 160 bytes, where the
    // first run breaks off, or of 4000 to 4160 bytes, where a run is cut by
    // its length; then Tail follows, or the body ends.
    static void ExpectAgreement(std::string (*Stretch)(int), const std::string& Tail) {
        if (!ProcessorHas(GetParam())) GTEST_SKIP() << "no " << NameOf(GetParam()) << " here";
        for (const std::string& Piece : AwkwardPieces()) {
            for (int Before = 0; Before < 4160; Before += Before < 160 ? 1 : Before == 160 ? 3840 : 2) {
                const std::string Start = Stretch(Before) + Piece;
                for (const std::string& Body : {Start + "," + Tail, Start}) {
                    ASSERT_EQ(TokenizeBody(Body, {}, GetParam()), TokenizeBody(Body, {}, ConversionPath::Plain))
                        << "after " << Before << " bytes: " << ::testing::PrintToString(Body.substr(Before));
                }
            }
        }
    }
};

TEST_P(TokenRuns, AgreeWithThePlainPathWhereverTheyBreakOff) {
    ExpectAgreement(PlainStretch, MixedTokens());
}

// Quoted runs break off before whatever the byte rule must read, quotes
// included, and take up quoted values again after it.
TEST_P(TokenRuns, QuotedAgreeWithThePlainPathWhereverTheyBreakOff) {
    ExpectAgreement(QuotedStretch, QuotedStretch(400));
}

// Where every value is quoted, blocks are taken by a rule of their own up to
// the first that is not so; the run goes on from there by the general rule.
TEST_P(TokenRuns, AllQuotedAgreeWithThePlainPathWhereverTheyBreakOff) {
    ExpectAgreement(AllQuotedStretch, AllQuotedStretch(400));
}

// Runs over two or more separators between tokens (", ", blank lines, a
// comma at a line's end, blanks around the commas) break off where a comma
// stands for an empty token, or anything else the byte rule must read.
TEST_P(TokenRuns, SeparatedAgreeWithThePlainPathWhereverTheyBreakOff) {
    ExpectAgreement(SeparatedStretch, SeparatedStretch(400));
}

// A run that starts at the input's first byte reads nothing before it, where
// it looks at the byte before each byte.
TEST_P(TokenRuns, ReadNothingBeforeTheInput) {
    if (!ProcessorHas(GetParam())) GTEST_SKIP() << "no " << NameOf(GetParam()) << " here";
    for (const std::string& Body : {AllQuotedStretch(4000), QuotedStretch(4000), SeparatedStretch(4000),
                                    PlainStretch(4000)}) {
        const GuardedBytes Guarded(Body);
        EXPECT_EQ(TokenizeBody(Guarded.View(), {}, GetParam()), TokenizeBody(Body, {}, ConversionPath::Plain));
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Classifiers, TokenRuns, ::testing::Values(ConversionPath::Blocks, ConversionPath::Avx2,
                                                                        ConversionPath::Avx512),
                         [](const auto& Info) { return ::testing::PrintToString(Info.param); });
