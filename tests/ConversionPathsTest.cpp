// Every way of converting a table, one pass or chunks on threads, words or
// bytes, gives the same cells, counts and error. Tables are made from
// fragments that put quotes, line ends, empty tokens and bad values
// everywhere, chunk boundaries included.

#include "ConversionSettings.h"
#include "Exceptions.h"
#include "FileStream.h"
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
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const Outcome& O) {
    return Out << O.DataCount << " rows, " << O.FieldCount << " fields, " << O.Cells.size() / 4
               << " cells, error '" << O.Error << "'";
}

Outcome Convert(const ConversionSettings& Settings) {
    Outcome Result;
    {
        TFileStream Input("TEST.TXT", fmOpenRead);
        TFileStream Scratch("TEMP.DAT", fmCreate);
        try {
            const TableShape Shape = ConvertTable(Input, Scratch, "TEST.TXT", Settings);
            Result.DataCount = Shape.DataCount;
            Result.FieldCount = Shape.FieldCount;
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
        "1\r\n2,3\n", "\"1\"2"};
    static const std::vector<std::string> kBad = {
        "x", ",,", "2147483648", "\"1 2\"", "+", std::string("\0", 1), "\"", "12a", "1\"2"};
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
              Settings(ConversionPath::Swar, 3, 1), Settings(ConversionPath::Swar, 4, 7),
              Settings(ConversionPath::Plain, 2, 13), Settings(ConversionPath::Swar, 8, 100)}) {
            ASSERT_EQ(Convert(Other), Reference)
                << "round " << Round << ", threads " << Other.Threads << ", chunk " << Other.ChunkBytes
                << ", path " << static_cast<int>(Other.Path);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConversionPaths, ::testing::Range(1, 41));

}  // namespace
