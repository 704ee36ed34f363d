// The fuzzer's comparison of the data library with the list-based oracle, run
// on small tables under every chunk size and on one table shaped to fill the
// cell buffer at its last byte (SeedCorpusTest.cpp: on the seed corpus).

#include "DifferentialCheck.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

using differential::Describe;
using differential::FirstDifference;

class Differential : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// Tables with every kind of line end, quoting, separator and edge value, so
// that a chunk boundary falls before each of their bytes on some chunk size.
const std::string kSmallTables[] = {
    "a,b,c\r\n1,2,3\r\n4,5\r\n",
    "a,,\r1\r\r\"2\r\n3\"\r",
    "h\n\"1\"\"2\",-7 +8\t9,\n,",
    "h\n12345,\"6\n",
    "h\n 2147483647,-2147483648,2147483648\n",
    "h\n1\0,\0" "2\0\r\n3"s,
    "h\r\n\r\n\r\n7\r\n",
    "x,y\n\"\"\"\",1\n",
    "h\n1\n,2\n",
    "h\n1\r\n \t,2\r\n",
    "h\n\"5\"6\r\"7\r\n8\"\n",
    "h\n123456789012,1234567890,0000000000012\n",
    // chunks that end after a CR, inside a CR LF pair, in runs of line ends,
    // before a comma that follows a token, and inside quotes that span lines
    "h\r1,2\r\r3\r,4\r \r\"5\r\r6\"\r7\r\rx\r",
    "h\r\n1\r\n\r\n\r\n2,\r\n3\r\n\r\n,4\r\n\"5\r\n\r\n6\"\r\n\r\n-\r\n",
    "h\n\n\n1\n\r\n\r\r\n2\n\n\n\r\r\r\n3\n\r",
    "h\r1\r\r\n\n\r\"2\r\n",
    // every value quoted with blanks inside, long enough for the block
    // readers, then a doubled quote, an empty quoted value and one of blanks
    "h\n\" 12\",\"-3 \",\"\t+45\"\r\n\"6\" , \"  7\"\n\" 12\",\"-3 \",\"\t+45\"\r\n\"6\" , \"  7\"\n"
    "\" 12\",\"-3 \",\"\t+45\"\r\n\"6\" , \"  7\"\n\" 12\",\"-3 \",\"\t+45\"\r\n\"6\" , \"  7\"\n"
    "\"8\"\"9\",\"\",\" \"\n",
};

TEST_F(Differential, SmallTablesUnderEveryChunkSize) {
    for (const std::string& Table : kSmallTables) {
        for (std::size_t ChunkBytes = 1; ChunkBytes <= Table.size() + 1; ++ChunkBytes) {
            for (const ConversionSettings& Settings : {ConversionSettings{1, ChunkBytes, ConversionPath::Plain},
                                                       ConversionSettings{1, ChunkBytes},
                                                       ConversionSettings{4, ChunkBytes}}) {
                ASSERT_EQ(FirstDifference(Table, Settings), "")
                    << ::testing::PrintToString(Table) << ", " << Describe(Settings);
            }
        }
    }
}

// Read a byte at a time, the cell buffer holds 262146 cells and is emptied
// only when a piece could overfill it. Here 262145 cells come first; then the
// last byte both closes the quoted "5", the 262146th cell, and starts "6",
// which only the end of the table completes: one cell more than the byte fed.
TEST_F(Differential, LastByteClosesOneValueAndStartsAnother) {
    std::string Table = "a\n";
    for (int I = 0; I < 262'145; ++I) Table += "1\n";
    Table += "\"5\"6";
    EXPECT_EQ(FirstDifference(Table, ConversionSettings{1, 1}), "");
}

}  // namespace
