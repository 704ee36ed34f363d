// The passage between UTF-8 and UTF-16: every UTF-16 name, lone halves of
// surrogate pairs included, comes back as it was, and shows in a message as
// the \xHH of its bytes.

#include "VisibleText.h"
#include "win32/WideText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct PassageCase {
    const char* Name;
    std::wstring Wide;
    std::string Narrow;
};

class WideTextTest : public ::testing::TestWithParam<PassageCase> {};

// Each direction is checked against the table and not against the other, so that errors that
// cancel out in a round trip still show.
TEST_P(WideTextTest, GoesBothWays) {
    EXPECT_EQ(NarrowOf(GetParam().Wide), GetParam().Narrow);
    std::wstring Wide;
    EXPECT_TRUE(WideOf(GetParam().Narrow, Wide));
    EXPECT_EQ(Wide, GetParam().Wide);
}

std::wstring Units(std::initializer_list<unsigned> Codes) {
    std::wstring Text;
    for (unsigned Code : Codes) Text.push_back(static_cast<wchar_t>(Code));
    return Text;
}

// A pair makes one character of four bytes: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
// Halves in the wrong order make no pair and take three bytes each. The last literal is split
// because its b would otherwise be read as a hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, WideTextTest,
    ::testing::Values(PassageCase{"Ascii", L"TEMP.DAT", "TEMP.DAT"},
                      PassageCase{"Empty", L"", ""},
                      PassageCase{"TwoBytes", Units({0xFC}), "\xC3\xBC"},
                      PassageCase{"ThreeBytes", Units({0x65E5, 0x672C}), "\xE6\x97\xA5\xE6\x9C\xAC"},
                      PassageCase{"LastOfThreeBytes", Units({0xFFFF}), "\xEF\xBF\xBF"},
                      PassageCase{"Pair", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
                      PassageCase{"LastPair", Units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
                      PassageCase{"LoneHigh", Units({'a', 0xD800}), "a\xED\xA0\x80"},
                      PassageCase{"LoneLow", Units({0xDC00, 'z'}), "\xED\xB0\x80z"},
                      PassageCase{"LowBeforeHigh", Units({0xDC00, 0xD800}), "\xED\xB0\x80\xED\xA0\x80"},
                      PassageCase{"HighBeforeAscii", Units({0xDBFF, 'b'}), "\xED\xAF\xBF" "b"}),
    [](const ::testing::TestParamInfo<PassageCase>& Info) { return std::string(Info.param.Name); });

// Bytes of no WTF-8 character: each stands as U+FFFD, and no name is made
// of them.
struct InvalidCase {
    const char* Name;
    std::string Narrow;
    std::wstring Wide;
};

class InvalidBytesTest : public ::testing::TestWithParam<InvalidCase> {};

// WideOf fills Wide even where it returns false. Clearing errno first shows that EILSEQ comes from
// WideName.
TEST_P(InvalidBytesTest, StandAsReplacementAndSpellNoName) {
    std::wstring Wide;
    EXPECT_FALSE(WideOf(GetParam().Narrow, Wide));
    EXPECT_EQ(Wide, GetParam().Wide);
    errno = 0;
    EXPECT_FALSE(WideName(GetParam().Narrow.c_str(), Wide));
    EXPECT_EQ(errno, EILSEQ);
}

// One U+FFFD stands for each bad byte, not for each sequence: E6 97 before z gives two, and z is
// kept. F4 90 80 80 would be 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Bytes, InvalidBytesTest,
    ::testing::Values(InvalidCase{"Stray", "a\xFF", Units({'a', 0xFFFD})},
                      InvalidCase{"Cut", "\xC3", Units({0xFFFD})},
                      InvalidCase{"CutOfThree", "\xE6\x97z", Units({0xFFFD, 0xFFFD, 'z'})},
                      InvalidCase{"Overlong", "\xC0\x80", Units({0xFFFD, 0xFFFD})},
                      InvalidCase{"OverlongOfThree", "\xE0\x80\x80", Units({0xFFFD, 0xFFFD, 0xFFFD})},
                      InvalidCase{"PastTheLast", "\xF4\x90\x80\x80", Units({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})}),
    [](const ::testing::TestParamInfo<InvalidCase>& Info) { return std::string(Info.param.Name); });

// The ü in the same text is valid and keeps its two UTF-8 bytes; only the half is spelled out.
TEST(WideTextMessageTest, ShowsALoneHalfAsTheBytesOfItsCodePoint) {
    EXPECT_EQ(VisibleText(NarrowOf(Units({'d', 0xD800, 0xFC}))), "d\\xED\\xA0\\x80\xC3\xBC");
}

}  // namespace
