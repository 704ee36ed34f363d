// The report's text: values and row numbers as std::to_chars writes them,
// every line within its stated room.

#include "DecimalText.h"
#include "ProcessorFeatures.h"
#include "ReportLines.h"
#include "ValueTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Decimal(std::int32_t Value) {
    char Text[16];
    return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

// 0, every power of ten and its neighbours, both signs, and both ends.
std::vector<std::int32_t> EdgeValues() {
    std::vector<std::int32_t> Values{0, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()};
    for (std::int64_t Power = 1; Power <= 1000000000; Power *= 10) {
        for (std::int64_t Near : {Power - 1, Power, Power + 1}) {
            Values.push_back(static_cast<std::int32_t>(Near));
            Values.push_back(static_cast<std::int32_t>(-Near));
        }
    }
    return Values;
}

TEST(DecimalText, WritesWhatToCharsWrites) {
    std::vector<std::int32_t> Values = EdgeValues();
    // Values of every length, and the top of each lead digit pair.
    std::mt19937 Random(7);
    for (int I = 0; I < 200000; ++I) {
        const auto Bits = static_cast<std::int32_t>(Random());
        Values.push_back(Bits >> (Random() % 32));
    }
    for (std::int32_t Lead = 1; Lead <= 21; ++Lead) Values.push_back(Lead * 100000000 - 1);
    for (const std::int32_t Value : Values) {
        char Text[DecimalText::kRoom];
        char* End = DecimalText::Write(Value, Text);
        ASSERT_EQ(std::string(Text, End), Decimal(Value));
    }
}

TEST(ReportLines, RowLineIsExactAndStaysInItsRoom) {
    const std::vector<std::int32_t> Values = EdgeValues();
    for (const std::int32_t Row : {0, 9, 10, 99999999, 100000000, 999999999, 1000000000, 2147483646}) {
        for (const std::int32_t Value : Values) {
            std::string Buffer(ReportLines::kMaxRowLine + 8, '#');
            char* End = ReportLines::WriteRowLine(Row, Value, Buffer.data());
            ASSERT_EQ(std::string(Buffer.data(), End), "Data[" + Decimal(Row) + "][0]=" + Decimal(Value) + "\n");
            ASSERT_EQ(Buffer.substr(ReportLines::kMaxRowLine), std::string(8, '#')) << Row << " " << Value;
        }
    }
}

// The report's two ways of writing values: one at a time, and eight at a
// time with AVX2.
struct TextWriter {
    const char* Name;
    ValueTexts::Writer Write;
};

class ValueTextWriters : public testing::TestWithParam<TextWriter> {
protected:
    void SetUp() override {
        if (GetParam().Write == ValueTexts::WriteAvx2 && !HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    }
    ValueTexts::Writer Writer() const { return GetParam().Write; }
};

TEST_P(ValueTextWriters, EachSlotHoldsTheValueTheLineEndAndTheLength) {
    std::vector<std::int32_t> Values = EdgeValues();
    std::mt19937 Random(11);
    for (int I = 0; I < 20000; ++I) Values.push_back(static_cast<std::int32_t>(Random()) >> (Random() % 32));
    // Every count up to 17 from every start up to 8, so that the eight at a
    // time end on each value, then all at once.
    std::vector<std::pair<std::size_t, std::size_t>> Runs;
    for (std::size_t First = 0; First < 8; ++First) {
        for (std::size_t Count = 0; Count <= 17; ++Count) Runs.emplace_back(First, Count);
    }
    Runs.emplace_back(0, Values.size());
    for (const auto& [First, Count] : Runs) {
        std::vector<ValueTexts::Slot> Slots(Count + 1);
        std::memset(Slots.data(), '#', Slots.size() * sizeof(ValueTexts::Slot));
        Writer()(Values.data() + First, static_cast<std::int32_t>(Count), Slots.data());
        for (std::size_t I = 0; I < Count; ++I) {
            const ValueTexts::Slot& Slot = Slots[I];
            ASSERT_EQ(std::string(Slot.Text, std::min<std::size_t>(Slot.Length(), 15)),
                      Decimal(Values[First + I]) + "\n")
                << "value " << I << " of " << Count << " from " << First;
        }
        ASSERT_EQ(std::string(Slots[Count].Text, 16), std::string(16, '#')) << Count << " from " << First;
    }
}

TEST_P(ValueTextWriters, RunsOfRowsAreTheLinesOfEachRow) {
    // Runs that start and end on every side of a hundred and of a new digit,
    // and that take more values than are written at a time.
    const std::vector<std::int32_t> Values = EdgeValues();
    for (const std::int32_t First : {0, 1, 98, 99, 100, 9950, 99999901, 2147483500}) {
        for (const std::int32_t Count : {1, 2, 101, 146, 613}) {
            if (Count > 2147483647 - First) continue;
            std::vector<std::int32_t> Cells;
            std::string Expected;
            for (std::int32_t I = 0; I < Count; ++I) {
                Cells.push_back(Values[static_cast<std::size_t>(I) % Values.size()]);
                char Line[ReportLines::kMaxRowLine];
                Expected.append(Line, ReportLines::WriteRowLine(First + I, Cells.back(), Line));
            }
            const std::size_t Room = static_cast<std::size_t>(Count) * ReportLines::kMaxRowLine;
            std::string Buffer(Room + 16, '#');
            const char* End = ReportLines::WriteRowLines(First, Cells.data(), Count, Buffer.data(), Writer());
            ASSERT_EQ(Buffer.substr(0, static_cast<std::size_t>(End - Buffer.data())), Expected)
                << "rows " << First << " to " << First + Count - 1;
            ASSERT_EQ(Buffer.substr(Room), std::string(16, '#')) << "rows " << First << " to " << First + Count - 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, ValueTextWriters,
                         testing::Values(TextWriter{"OneAtATime", ValueTexts::Write},
                                         TextWriter{"Avx2", ValueTexts::WriteAvx2}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
