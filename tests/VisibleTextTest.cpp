// Text as messages show it: one line of valid UTF-8, every control character,
// line separator and bidirectional control and every byte outside valid
// UTF-8 as \xHH, a backslash as \\ where it would read as an escape with
// what follows it, and as itself elsewhere.

#include "VisibleText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs one check over a table of named inputs, comparing what VisibleText returns for each with
// the exact text expected, so another input needs only another row.
struct VisibleCase {
    const char* Name;
    // Holds its own length, so the Nul row can pass 3 and keep the bytes after the zero, where a
    // plain literal would end.
    std::string Text;
    std::string Shown;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes.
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
        VisibleCase{"BackslashBeforeX", "a\\x41", "a\\\\x41"},
        VisibleCase{"BackslashBeforeBackslash", "\\\\server\\share", "\\\\\\server\\share"},
        VisibleCase{"BackslashBeforeAnEscape", "a\\\n", "a\\\\\\x0A"},
        VisibleCase{"WindowsPath", "C:\\tables\\TEST.TXT", "C:\\tables\\TEST.TXT"},
        VisibleCase{"BackslashAtTheEnd", "C:\\tables\\", "C:\\tables\\"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Reads a shown text back: \\ as a backslash, \xHH as its byte, any other
// backslash as itself.
std::string ReadBack(const std::string& Shown) {
    std::string Text;
    for (std::size_t At = 0; At < Shown.size(); ++At) {
        if (Shown.compare(At, 2, "\\\\") == 0) {
            Text += '\\';
            ++At;
        } else if (Shown.compare(At, 2, "\\x") == 0 && At + 3 < Shown.size()) {
            Text += static_cast<char>(std::stoi(Shown.substr(At + 2, 2), nullptr, 16));
            At += 3;
        } else {
            Text += Shown[At];
        }
    }
    return Text;
}

// Every text of up to four characters from those that meet at an escape reads
// back as it was: no two texts show alike.
TEST(Visible, EveryTextReadsBackAsItWas) {
    const std::string Pieces[] = {"\\", "x", "4", "1", "\n", "\xFF", "a"};
    std::vector<std::string> Texts = {""};
    for (int Length = 1; Length <= 4; ++Length) {
        std::vector<std::string> Longer;
        for (const std::string& Text : Texts) {
            for (const std::string& Piece : Pieces) Longer.push_back(Text + Piece);
        }
        for (const std::string& Text : Longer) ASSERT_EQ(ReadBack(VisibleText(Text)), Text) << VisibleText(Text);
        Texts = std::move(Longer);
    }
}

}  // namespace
