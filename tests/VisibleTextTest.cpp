// Text as messages show it: one line of valid UTF-8, every control character,
// line separator and bidirectional control and every byte outside valid
// UTF-8 as \xHH, the backslash as \\.

#include "VisibleText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VisibleCase {
    const char* Name;
    std::string Text;
    std::string Shown;
    friend void PrintTo(const VisibleCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class Visible : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(Visible, ShowsEveryByteOnOneLine) { EXPECT_EQ(VisibleText(GetParam().Text), GetParam().Shown); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Visible,
    ::testing::Values(
        VisibleCase{"PrintableAsItIs", "x4 \"1,2\" <a>'", "x4 \"1,2\" <a>'"},
        VisibleCase{"Nul", std::string("1\0" "2", 3), "1\\x002"},
        VisibleCase{"TitleSequence", "\x1B]0;title\x07", "\\x1B]0;title\\x07"},
        VisibleCase{"LineEndsAndTab", "1\r\n2\t", "1\\x0D\\x0A2\\x09"},
        VisibleCase{"Delete", "1\x7F", "1\\x7F"},
        VisibleCase{"C1Controls", "\xC2\x80\xC2\x9B" "31m\xC2\x9F", "\\xC2\\x80\\xC2\\x9B" "31m\\xC2\\x9F"},
        VisibleCase{"OtherCharactersAsTheyAre", "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                    "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        VisibleCase{"LineAndParagraphSeparators", "1\xE2\x80\xA8" "2\xE2\x80\xA9", "1\\xE2\\x80\\xA8" "2\\xE2\\x80\\xA9"},
        VisibleCase{"BidirectionalEmbeddingsAndOverrides", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
                    "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD\\xE2\\x80\\xAE"},
        VisibleCase{"RightToLeftOverrideOfAName", "x\xE2\x80\xAEtxt.exe", "x\\xE2\\x80\\xAEtxt.exe"},
        VisibleCase{"BidirectionalIsolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
                    "\\xE2\\x81\\xA6\\xE2\\x81\\xA7\\xE2\\x81\\xA8\\xE2\\x81\\xA9"},
        VisibleCase{"NeighboursOfTheControlsAsTheyAre", "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
                    "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        VisibleCase{"BytesOutsideUtf8", "\xFF\xFE\x80", "\\xFF\\xFE\\x80"},
        VisibleCase{"SequenceCutShort", "\xE2\x82" "1\xC3", "\\xE2\\x82" "1\\xC3"},
        VisibleCase{"OverlongForm", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        VisibleCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        VisibleCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        VisibleCase{"Backslash", "a\\x41\\", "a\\\\x41\\\\"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
