// The console tool with too little address space (ulimit -v): it says in
// words that memory ran out and what it was doing, exits with 1, and
// TEMP.DAT holds whole cells of the table, and only those.

#include "ProgramRun.h"
#include "SanitizerBuild.h"
#include "TableWriter.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kTool = RAWDATAFILE_REPORT_PATH;

// The tool run with its address space capped at Kib KiB and the settings given.
ProgramRun RunUnderCap(long Kib, const std::string& Settings) {
    return ProgramRun::InShell("ulimit -v " + std::to_string(Kib) + " && exec env " + Settings + " \"$0\"", kTool);
}

// A table of Rows rows of ten values each, row r holding r * 10 to r * 10 + 9;
// returns the bytes its cells take in TEMP.DAT.
std::string WriteTenColumnTable(std::int32_t Rows) {
    std::string Table = "a,b,c,d,e,f,g,h,i,j\n";
    std::vector<std::int32_t> Cells;
    for (std::int32_t Row = 0; Row < Rows; ++Row) {
        for (std::int32_t Col = 0; Col < 10; ++Col) {
            Cells.push_back(Row * 10 + Col);
            Table += std::to_string(Row * 10 + Col) + (Col == 9 ? "\n" : ",");
        }
    }
    WorkingDirectory::Write("TEST.TXT", Table);
    return ScratchBytes(Cells);
}

// TEMP.DAT holds whole cells, the first ones of those whose bytes are Expected.
void ExpectWholeCellsOf(const std::string& Expected) {
    const std::string Scratch = WorkingDirectory::Read("TEMP.DAT");
    ASSERT_EQ(Scratch.size() % 4, 0u) << "a cell cut short";
    ASSERT_LE(Scratch.size(), Expected.size());
    EXPECT_EQ(Scratch, Expected.substr(0, Scratch.size()));
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (kSanitizerBuild) GTEST_SKIP() << "no address space cap under the sanitizers";
    }

    WorkingDirectory Directory;
};

// Chunks of 16 MiB on eight threads take more than 100 MB: the conversion
// cannot get its buffers.
TEST_F(OutOfMemory, WhileConvertingIsSaidInWordsAndNoCellIsCut) {
    const std::string CellBytes = WriteTenColumnTable(1000);

    const ProgramRun Run = RunUnderCap(100 * 1024, "RAWDATAFILE_THREADS=8 RAWDATAFILE_CHUNK_BYTES=16777216");

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile-report: Out of memory while converting TEST.TXT\n");
    ExpectWholeCellsOf(CellBytes);
}

// The conversion in chunks of 4 KiB takes little; the report's runs of
// rows for 64 threads take more than the cap leaves.
TEST_F(OutOfMemory, WhileWritingTheReportIsSaidInWords) {
    TableWriter("TEST.TXT").Text("a\n").Repeat("7\n", 1'100'000);

    const ProgramRun Run = RunUnderCap(44 * 1024, "RAWDATAFILE_THREADS=64 RAWDATAFILE_CHUNK_BYTES=4096");

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "DataCount=1100000\nFieldCount=1\n\n");
    EXPECT_EQ(Run.Err, "rawdatafile-report: Out of memory while writing the report\n");
}

// Caps from far too small to enough, on few threads and on many: each run
// either gives the whole report or says that memory ran out, never more.
TEST_F(OutOfMemory, AnyCapGivesTheReportOrSaysSo) {
    const std::string CellBytes = WriteTenColumnTable(100000);
    for (const char* Settings : {"RAWDATAFILE_THREADS=2", "RAWDATAFILE_THREADS=8",
                                 "RAWDATAFILE_THREADS=64 RAWDATAFILE_CHUNK_BYTES=4096"}) {
        for (long Mib = 16; Mib <= 128; Mib += 8) {
            const ProgramRun Run = RunUnderCap(Mib * 1024, Settings);
            SCOPED_TRACE(std::string(Settings) + " under " + std::to_string(Mib) + " MiB");
            if (Run.ExitCode == 0) {
                EXPECT_EQ(Run.Err, "");
                EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), CellBytes);
                continue;
            }
            EXPECT_EQ(Run.ExitCode, 1);
            EXPECT_TRUE(Run.Err == "rawdatafile-report: Out of memory while converting TEST.TXT\n" ||
                        Run.Err == "rawdatafile-report: Out of memory while writing the report\n")
                << Run.Err;
            ExpectWholeCellsOf(CellBytes);
        }
    }
}

}  // namespace
