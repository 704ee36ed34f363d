// Every way of converting a table, one pass or chunks on threads, words or
// bytes, gives the same cells, counts and error. Tables are made from
// fragments that put quotes, line ends, empty tokens and bad values
// everywhere, chunk boundaries included.

#include "AwkwardPieces.h"
#include "ConversionPathName.h"
#include "ConversionPaths.h"
#include "ConversionSettings.h"
#include "Exceptions.h"
#include "FileStream.h"
#include "ScratchFile.h"
#include "TableConversion.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::int32_t DataCount = 0;
    std::int32_t FieldCount = 0;
    std::string Cells;
    std::string Error;
    ConversionPath Path = ConversionPath::Plain;  // the way that ran, not compared
    bool operator==(const Outcome& Other) const {
        return DataCount == Other.DataCount && FieldCount == Other.FieldCount && Cells == Other.Cells &&
               Error == Other.Error;
    }
};

std::ostream& operator<<(std::ostream& Out, const Outcome& O) {
    return Out << O.DataCount << " rows, " << O.FieldCount << " fields, " << O.Cells.size() / 4
               << " cells, error '" << O.Error << "'";
}

Outcome Convert(const ConversionSettings& Settings) {
    Outcome Result;
    {
        TFileStream Input("TEST.TXT", fmOpenRead);
        ScratchFile Scratch("TEMP.DAT", ReleaseBy::Thread);
        try {
            const TableShape Shape = ConvertTable(Input, Scratch, "TEST.TXT", Settings);
            Result.DataCount = Shape.DataCount;
            Result.FieldCount = Shape.FieldCount;
            Result.Path = Shape.Path;
        } catch (const Exception& Error) {
            Result.Error = Error.Message();
        }
    }
    Result.Cells = WorkingDirectory::Read("TEMP.DAT");
    return Result;
}

ConversionSettings Settings(ConversionPath Path, unsigned Threads, std::size_t ChunkBytes) {
    ConversionSettings S;
    S.Path = Path;
    S.Threads = Threads;
    S.ChunkBytes = ChunkBytes;
    return S;
}

// A table of Fragments fragments; Bad is the chance in 1000 of a bad one.
std::string MakeTable(std::mt19937& Random, int Fragments, int Bad) {
    static const std::vector<std::string> kGood = {
        "1", "-23", "+4", "2147483647", "-2147483648", "0000000000000000000000042", "987654321",
        ",", ",", ",", " ", "\t", "\r\n", "\n", "\r", "\"5\"", "\" 6 \"", "\"7\r\n\"", "\x01",
        "1\r\n2,3\n", "\"1\"2", "1234567890", "-1000000000", "99999999", "0000000042", "12345",
        "-7,8,9,10,11,12,13,14,15,16\n", "305419896,-2023406815,19088743,-8\n",
        "\"305419896\", \" -2023406815\t\",\"19088743\" ,\t\"-8\",\r\n\"7\" \"-6\"\t5 \"4\"\r\n"};
    static const std::vector<std::string> kBad = {
        "x", ",,", "2147483648", "\"1 2\"", "+", std::string("\0", 1), "\"", "12a", "1\"2",
        "4294967296", "-2147483649", "9999999999", "1-2", "--1", "1:2", "/9", "\xE9", "12345678901", "\n,"};
    std::string Table = "a,b,c\n";
    std::uniform_int_distribution<int> Chance(0, 999);
    for (int I = 0; I < Fragments; ++I) {
        if (Chance(Random) < Bad) {
            Table += kBad[Random() % kBad.size()];
        } else {
            const std::string& Piece = kGood[Random() % kGood.size()];
            Table += Piece;
            if (Piece.find_first_of(",\r\n \t") == std::string::npos) Table += ",";
        }
    }
    return Table;
}

class ConversionPaths : public ::testing::TestWithParam<int> {
protected:
    WorkingDirectory Directory;
};

TEST_P(ConversionPaths, AllAgreeWithOnePlainPass) {
    std::mt19937 Random(static_cast<unsigned>(GetParam()));
    for (int Round = 0; Round < 20; ++Round) {
        const int Bad = Round % 4 == 0 ? 0 : 2;
        WorkingDirectory::Write("TEST.TXT", MakeTable(Random, 400 + Round * 40, Bad));
        const Outcome Reference = Convert(Settings(ConversionPath::Plain, 1, 1 << 20));
        for (const ConversionSettings& Other :
             {Settings(ConversionPath::Swar, 1, 1 << 20), Settings(ConversionPath::Swar, 1, 64),
              Settings(ConversionPath::Blocks, 1, 1 << 20), Settings(ConversionPath::Blocks, 1, 150),
              Settings(ConversionPath::Avx2, 1, 1 << 20), Settings(ConversionPath::Avx2, 4, 90),
              Settings(ConversionPath::Avx512, 1, 1 << 20), Settings(ConversionPath::Avx512, 4, 90),
              Settings(ConversionPath::Swar, 3, 1), Settings(ConversionPath::Swar, 4, 7),
              Settings(ConversionPath::Plain, 2, 13), Settings(ConversionPath::Swar, 8, 100)}) {
            ASSERT_EQ(Convert(Other), Reference)
                << "round " << Round << ", threads " << Other.Threads << ", chunk " << Other.ChunkBytes
                << ", path " << ::testing::PrintToString(Other.Path);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConversionPaths, ::testing::Range(1, 41));

// The way through the conversion that ran is the one the settings passed in
// ask for (EnvironmentPathTest.cpp: the one this process's environment asks for).
class PathThatRan : public ::testing::Test {
protected:
    PathThatRan() { WorkingDirectory::Write("TEST.TXT", "a,b\n1,2\n3,4\n5,\"6\"\n"); }
    WorkingDirectory Directory;
};

TEST_F(PathThatRan, IsTheOneTheSettingsAskFor) {
    for (const ConversionPath Path : {ConversionPath::Plain, ConversionPath::Swar, ConversionPath::Blocks,
                                      ConversionPath::Avx2, ConversionPath::Avx512}) {
        if (!ProcessorHas(Path)) continue;
        for (const unsigned Threads : {1u, 3u}) {
            EXPECT_EQ(Convert(Settings(Path, Threads, 4)).Path, Path) << ::testing::PrintToString(Path);
        }
    }
}

// The 64-byte block reader hands over to the byte rule at whatever it cannot
// read, wherever that falls in a block: each awkward piece, after 0 to 130
// bytes of plain values, and followed by more of them (a quote left open runs to the
// end of the table). With each classifier (AVX2 and
// AVX-512 only where the processor has them).
class BlockReader : public ::testing::TestWithParam<ConversionPath> {};

TEST_P(BlockReader, AgreesWithThePlainPathWhereverABlockEnds) {
    if (!ProcessorHas(GetParam())) GTEST_SKIP() << "no " << NameOf(GetParam()) << " here";
    const WorkingDirectory Directory;
    for (const std::string& Awkward : AwkwardPieces()) {
        for (int Before = 0; Before <= 130; ++Before) {
            std::string Table = "h1,h2\n";
            // Values of 1 to 10 digits, so that tokens of every length end at every offset.
            for (int I = 0; static_cast<int>(Table.size()) < 6 + Before; ++I) {
                Table += std::to_string((I * 7919) % (I % 10 == 0 ? 1 : 1000000000 / (I % 10 + 1))) + ",";
            }
            Table.resize(6 + Before);
            if (Table.back() >= '0' && Table.back() <= '9') Table += ',';
            Table += Awkward + ",1,-22,333,4444,55555,666666,7777777,88888888,999999999,1000000000\n";
            for (int I = 0; I < 12; ++I) Table += "-2147483648,2147483647,0,-1,+1\r\n";
            WorkingDirectory::Write("TEST.TXT", Table);
            ASSERT_EQ(Convert(Settings(GetParam(), 1, 1 << 20)),
                      Convert(Settings(ConversionPath::Plain, 1, 1 << 20)))
                << ::testing::PrintToString(Table);
        }
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Classifiers, BlockReader,
                         ::testing::Values(ConversionPath::Blocks, ConversionPath::Avx2, ConversionPath::Avx512),
                         [](const auto& Info) { return ::testing::PrintToString(Info.param); });
