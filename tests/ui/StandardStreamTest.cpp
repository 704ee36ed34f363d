// The window program started with a standard stream onto its own files,
// TEMP.DAT or TEST.TXT: it refuses to start, exit code 1, and neither its
// messages nor the toolkit's warnings land in either file.

#include "ProgramRun.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kTable = "a\n1\nx\n";
const std::string kScratch = "older cells";

struct WindowStreamCase {
    const char* Name;
    const char* Redirection;  // of the program's streams, in sh
    std::string Out;
    std::string Err;
    friend void PrintTo(const WindowStreamCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class WindowStandardStream : public ::testing::TestWithParam<WindowStreamCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(WindowStandardStream, OntoTheProgramsFilesIsRefusedAndNoByteLandsThere) {
    WorkingDirectory::Write("TEST.TXT", kTable);
    WorkingDirectory::Write("TEMP.DAT", kScratch);

    // Under a time limit: a window that starts would wait for its user.
    const ProgramRun Run = ProgramRun::InShell(std::string("exec timeout 20 \"$0\" ") + GetParam().Redirection,
                                                RAWDATAFILE_WINDOW_PROGRAM);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, GetParam().Out);
    EXPECT_EQ(Run.Err, GetParam().Err);
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), kTable);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), kScratch);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, WindowStandardStream,
    ::testing::Values(
        WindowStreamCase{"ErrorOntoTheScratchFile", "2>>TEMP.DAT",
                         "rawdatafile: Cannot write file \"standard error\": It is the same file as \"TEMP.DAT\"\n",
                         ""},
        WindowStreamCase{"ErrorOntoTheTable", "2<>TEST.TXT",
                         "rawdatafile: Cannot write file \"standard error\": It is the same file as \"TEST.TXT\"\n",
                         ""},
        WindowStreamCase{"OutputOntoTheTable", "1>>TEST.TXT", "",
                         "rawdatafile: Cannot write file \"standard output\": It is the same file as \"TEST.TXT\"\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
