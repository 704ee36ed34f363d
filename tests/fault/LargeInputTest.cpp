// Tables far larger than the conversion's buffers, converted in a child
// process whose address space is capped a little above what the process
// already maps. The streaming conversion fits under the cap; the list-based
// algorithm, which holds the whole table several times over, does not.

#include "AddressSpace.h"
#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "ListBasedOracle.h"
#include "RawDataFile.h"
#include "SanitizerBuild.h"
#include "ScratchExpectations.h"
#include "ScratchLayout.h"
#include "TableWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::int64_t kMiB = 1 << 20;
// Room above the current mappings: the conversion needs some 30 MiB of
// buffers and reserves a stack for each worker thread.
constexpr std::int64_t kHeadroom = 128 * kMiB;
constexpr std::int32_t kMissing = TRawDataFile::kMissingCell;


// 1 MiB of the values 0 to 131071, each as seven digits and a comma.
constexpr std::int64_t kNumberedValues = kMiB / 8;
std::string NumberedValues() {
    std::string Chunk;
    char Value[16];
    for (std::int64_t I = 0; I < kNumberedValues; ++I) {
        std::snprintf(Value, sizeof Value, "%07lld,", static_cast<long long>(I));
        Chunk += Value;
    }
    return Chunk;
}

void OneLineOf100MiBOfValues() { TableWriter("TEST.TXT").Text("a\n").Repeat(NumberedValues(), 100).Text("\n"); }
void TokenOf100MiBOfZerosThenOne() {
    TableWriter("TEST.TXT").Text("a\n").Repeat(std::string(kMiB, '0'), 100).Text("1\n");
}
void BadTokenOf100MiB() { TableWriter("TEST.TXT").Text("a\n5,-").Repeat(std::string(kMiB, '9'), 100).Text("x\n"); }
void HeaderOfAMillionFields() { TableWriter("TEST.TXT").Repeat("f,", 1'000'000).Text("\n1,2,3\n"); }
// Ten million blank lines ended by LF, CR LF and a lone CR in turn, then Last.
void TenMillionBlankLinesThen(const char* Last) {
    TableWriter("TEST.TXT").Text("a\n\n").Repeat("\r\n\n\r", 3'333'333).Text(Last);
}

struct Probe {
    std::int32_t Row;
    std::int32_t Col;
};

struct LargeCase {
    const char* Name;
    void (*MakeTable)();
    std::vector<Probe> Probes;
    std::string Expected;       // counts and probed cells, or the error
    std::int64_t StoredValues;  // the values "TEMP.DAT" must hold ...
    std::int32_t (*StoredValue)(std::int64_t Index);  // ... and each one's value
};

void PrintTo(const LargeCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The counts and the probed cells of the converted table.
std::string CountsAndCells(TRawDataFile& Data, const std::vector<Probe>& Probes) {
    std::string Report =
        "DataCount=" + std::to_string(Data.DataCount()) + " FieldCount=" + std::to_string(Data.FieldCount());
    for (const Probe& At : Probes) {
        Report += " (" + std::to_string(At.Row) + "," + std::to_string(At.Col) +
                  ")=" + std::to_string(Data.GetData(At.Row, At.Col));
    }
    return Report;
}

const std::string kMissingText = std::to_string(kMissing);

const LargeCase kLargeCases[] = {
    {"OneLineOf100MiBOfValues", OneLineOf100MiBOfValues, {{0, 0}, {0, 1}, {1, 0}},
     "DataCount=1 FieldCount=1 (0,0)=0 (0,1)=" + kMissingText + " (1,0)=" + kMissingText,
     100 * kNumberedValues, [](std::int64_t I) { return static_cast<std::int32_t>(I % kNumberedValues); }},
    {"TokenOf100MiBOfZerosThenOne", TokenOf100MiBOfZerosThenOne, {{0, 0}},
     "DataCount=1 FieldCount=1 (0,0)=1", 1, [](std::int64_t) { return 1; }},
    {"BadTokenOf100MiB", BadTokenOf100MiB, {},
     "EConvertError: '-" + std::string(39, '9') + "...' is not a valid integer value (TEST.TXT, line 2)",
     1, [](std::int64_t) { return 5; }},
    {"HeaderOfAMillionFields", HeaderOfAMillionFields, {{0, 2}, {0, 3}, {0, 999'999}, {0, 1'000'000}},
     "DataCount=1 FieldCount=1000000 (0,2)=3 (0,3)=" + kMissingText + " (0,999999)=" + kMissingText +
         " (0,1000000)=" + kMissingText,
     3, [](std::int64_t I) { return static_cast<std::int32_t>(I + 1); }},
    {"TenMillionBlankLinesThenAValue", [] { TenMillionBlankLinesThen("7\n"); },
     {{0, 0}, {1, 0}, {10'000'000, 0}, {10'000'001, 0}},
     "DataCount=10000001 FieldCount=1 (0,0)=7 (1,0)=" + kMissingText + " (10000000,0)=" + kMissingText +
         " (10000001,0)=" + kMissingText,
     1, [](std::int64_t) { return 7; }},
    {"TenMillionBlankLinesThenABadValue", [] { TenMillionBlankLinesThen("x\n"); }, {},
     "EConvertError: 'x' is not a valid integer value (TEST.TXT, line 10000002)", 0, nullptr},
};

// Compares "TEMP.DAT" with the expected values a block at a time.
void ExpectStoredValues(const LargeCase& Case) {
    std::ifstream Scratch("TEMP.DAT", std::ios::binary);
    std::vector<char> Block(static_cast<std::size_t>(kMiB));
    std::int64_t Index = 0;
    while (Scratch.read(Block.data(), static_cast<std::streamsize>(Block.size())) || Scratch.gcount() > 0) {
        const auto Got = Scratch.gcount();
        ASSERT_EQ(Got % ScratchLayout::kCellSize, 0) << "a value cut short";
        for (std::streamsize At = 0; At < Got; At += ScratchLayout::kCellSize, ++Index) {
            ASSERT_LT(Index, Case.StoredValues) << "more values than expected";
            ASSERT_EQ(std::string_view(Block.data() + At, ScratchLayout::kCellSize), ScratchBytes({Case.StoredValue(Index)}))
                << "value " << Index;
        }
    }
    EXPECT_EQ(Index, Case.StoredValues);
}

class LargeInput : public ::testing::TestWithParam<LargeCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(LargeInput, ConvertsUnderTheMemoryCap) {
    const LargeCase& Case = GetParam();
    Case.MakeTable();

    const ChildOutcome Outcome = RunInChild(AddressSpaceCap(kHeadroom), [&] {
        return ConstructionOutcome([&](TRawDataFile& Data) { return CountsAndCells(Data, Case.Probes); });
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, Case.Expected);
    ExpectStoredValues(Case);
}

INSTANTIATE_TEST_SUITE_P(Tables, LargeInput, ::testing::ValuesIn(kLargeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class MemoryCap : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

TEST_F(MemoryCap, IsTooSmallForTheListBasedAlgorithm) {
    if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    OneLineOf100MiBOfValues();

    const ChildOutcome Outcome = RunInChild(AddressSpaceCap(kHeadroom), [] {
        try {
            const oracle::Outcome Result = oracle::Convert(WorkingDirectory::Read("TEST.TXT"));
            return "converted " + std::to_string(Result.Values.size()) + " values";
        } catch (const std::bad_alloc&) {
            return std::string("out of memory");
        }
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "out of memory");
}

// Too little room for the stacks of the worker threads asked for: the
// conversion goes on without them, and gives the same results.
TEST_F(MemoryCap, WorkerThreadsThatCannotStartDoNotStopTheConversion) {
    if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n");

    const ChildOutcome Outcome = RunInChild(AddressSpaceCap(16 * kMiB), [] {
        ::setenv("RAWDATAFILE_THREADS", "32", 1);
        ::setenv("RAWDATAFILE_CHUNK_BYTES", "4096", 1);
        return ConstructionOutcome([](TRawDataFile& Data) { return CountsAndCells(Data, {{0, 2}}); });
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "DataCount=1 FieldCount=3 (0,2)=3");
}

}  // namespace
