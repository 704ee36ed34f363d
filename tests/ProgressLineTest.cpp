// The progress line's text: the longest form that fits the terminal, and a
// rate a person can read however slow the work.

#include "ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the exact text ProgressText gives for one set of inputs per case. Many cases share the
// same amounts and time and vary only the columns, so their texts show what is dropped as room
// shrinks: the program's name first, then the amounts in favour of a percentage, then the rate,
// and at last everything.
struct TextCase {
    const char* Name;
    std::int64_t Done;
    // Zero counts as not known too: NoSizeClaimedIsNotKnown expects the form without a total.
    std::int64_t Total;  // -1: not known
    double Seconds;
    int Columns;
    std::string Text;
    friend void PrintTo(const TextCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ProgressLineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProgressLineText, IsTheLongestFormThatLeavesTheLastColumnFree) {
    const TextCase& Case = GetParam();
    const std::string Text = ProgressText("rawdatafile-report", Case.Done, Case.Total, Case.Seconds, Case.Columns);
    EXPECT_EQ(Text, Case.Text);
    // Strictly less, so a 56-character line needs 57 columns, and "44%" is already too long for 3.
    // The cast keeps the comparison signed.
    EXPECT_LT(static_cast<int>(Text.size()), Case.Columns);
}

// 476.4 of 1079.7 is 44.1 %, hence "44%" in the narrow forms; a MB is 1,000,000 bytes.
constexpr std::int64_t kDone = 476'400'000;
constexpr std::int64_t kTotal = 1'079'700'000;
constexpr double kSeconds = 1.36;  // 350 MB/s
constexpr std::int64_t kUnknown = -1;

// Rates carry one decimal below ten and none at 25 or 350: 6 bytes in 1.2 s give "5.0 B/s". Twice
// the total is capped at "100%".
INSTANTIATE_TEST_SUITE_P(
    Widths, ProgressLineText,
    ::testing::Values(
        TextCase{"Wide", kDone, kTotal, kSeconds, 80, "rawdatafile-report: 476.4 MB of 1079.7 MB read, 350 MB/s"},
        TextCase{"OneColumnMoreThanTheLine", kDone, kTotal, kSeconds, 57,
                 "rawdatafile-report: 476.4 MB of 1079.7 MB read, 350 MB/s"},
        TextCase{"AsWideAsTheLine", kDone, kTotal, kSeconds, 56, "476.4 MB of 1079.7 MB read, 350 MB/s"},
        TextCase{"FortyColumns", kDone, kTotal, kSeconds, 40, "476.4 MB of 1079.7 MB read, 350 MB/s"},
        TextCase{"TwentyColumns", kDone, kTotal, kSeconds, 20, "44%, 350 MB/s"},
        TextCase{"TenColumns", kDone, kTotal, kSeconds, 10, "44%"},
        TextCase{"TooNarrowForAny", kDone, kTotal, kSeconds, 3, ""},
        TextCase{"UnknownTotalFortyColumns", kDone, kUnknown, kSeconds, 40, "476.4 MB read, 350 MB/s"},
        TextCase{"UnknownTotalTwentyColumns", kDone, kUnknown, kSeconds, 20, "476.4 MB, 350 MB/s"},
        TextCase{"UnknownTotalTenColumns", kDone, kUnknown, kSeconds, 10, "476.4 MB"},
        TextCase{"UnknownTotalTooNarrowForAny", kDone, kUnknown, kSeconds, 8, ""},
        TextCase{"NoSizeClaimedIsNotKnown", kDone, 0, kSeconds, 80, "rawdatafile-report: 476.4 MB read, 350 MB/s"},
        TextCase{"MoreThanTheTotal", 2'000'000, 1'000'000, 1.0, 10, "100%"},
        TextCase{"NothingYet", 0, kUnknown, 1.5, 80, "rawdatafile-report: 0.0 MB read, 0.0 B/s"},
        TextCase{"BytesASecond", 6, kUnknown, 1.2, 80, "rawdatafile-report: 0.0 MB read, 5.0 B/s"},
        TextCase{"KilobytesASecond", 1'500, kUnknown, 1.0, 80, "rawdatafile-report: 0.0 MB read, 1.5 kB/s"},
        TextCase{"TensOfKilobytesASecond", 25'000, kUnknown, 1.0, 80, "rawdatafile-report: 0.0 MB read, 25 kB/s"},
        TextCase{"MegabytesASecond", 2'500'000, kUnknown, 1.0, 80, "rawdatafile-report: 2.5 MB read, 2.5 MB/s"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
