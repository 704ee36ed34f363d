// rawdatafile-report run as a user would, in a directory of its own.

#include "ProgramRun.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kTool = RAWDATAFILE_REPORT_PATH;

class ReportTool : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

TEST_F(ReportTool, PrintsTheReportOfTheWorkedExample) {
    WorkingDirectory::Write("TEST.TXT", "a,b,c\r\n1,2,3\r\n4,5,6\r\n");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=2\nFieldCount=3\n\nData[0][0]=1\nData[1][0]=4\n");
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4, 5, 6}));
}

TEST_F(ReportTool, MissingCellsPrintAsTheMissingValue) {
    WorkingDirectory::Write("TEST.TXT", "\n1\n\n");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=2\nFieldCount=0\n\nData[0][0]=-2147483647\nData[1][0]=-2147483647\n");
}

TEST_F(ReportTool, NoTableGivesAnEmptyReport) {
    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=0\nFieldCount=0\n\n");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

TEST_F(ReportTool, LongReportIsComplete) {
    std::string Table = "n\n";
    for (int Row = 0; Row < 200000; ++Row) Table += std::to_string(Row * 2) + "\n";
    WorkingDirectory::Write("TEST.TXT", Table);

    const ProgramRun Run = ProgramRun::Of(kTool);

    ASSERT_EQ(Run.ExitCode, 0);
    std::string Expected = "DataCount=200000\nFieldCount=1\n\n";
    for (int Row = 0; Row < 200000; ++Row) {
        Expected += "Data[" + std::to_string(Row) + "][0]=" + std::to_string(Row * 2) + "\n";
    }
    EXPECT_EQ(Run.Out, Expected);
}

TEST_F(ReportTool, ErrorGoesToStderrOnlyWithExitCode1) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n12a\n");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile-report: '12a' is not a valid integer value (TEST.TXT, line 4)\n");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

TEST_F(ReportTool, FileErrorNamesTheFileAndReason) {
    std::filesystem::create_directory("TEMP.DAT");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile-report: Cannot create file \"TEMP.DAT\": Is a directory\n");
}

TEST_F(ReportTool, OutputCutShortIsAnErrorAfterTheLinesBeforeIt) {
    std::string Table = "a\n";
    std::string Expected = "DataCount=100000\nFieldCount=1\n\n";
    for (int Row = 0; Row < 100000; ++Row) {
        Table += std::to_string(Row) + "\n";
        Expected += "Data[" + std::to_string(Row) + "][0]=" + std::to_string(Row) + "\n";
    }
    WorkingDirectory::Write("TEST.TXT", Table);

    // A file size limit of 1 MiB stops the report, not its 400 KB scratch file.
    const ProgramRun Run = ProgramRun::Of(
        "/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2048; exec \"$0\" > report.txt", kTool});

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "rawdatafile-report: Cannot write file \"standard output\": File too large\n");
    const std::string Written = WorkingDirectory::Read("report.txt");
    EXPECT_EQ(Written.size(), 1024u * 1024u);
    EXPECT_EQ(Written, Expected.substr(0, Written.size()));
}

TEST_F(ReportTool, HelpAndVersionExitZero) {
    const ProgramRun Help = ProgramRun::Of(kTool, {"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_NE(Help.Out.find("Usage: rawdatafile-report"), std::string::npos);

    const ProgramRun Version = ProgramRun::Of(kTool, {"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out.rfind("rawdatafile-report ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

TEST_F(ReportTool, OtherArgumentsAreAUsageError) {
    for (const std::vector<std::string>& Args :
         {std::vector<std::string>{"TEST.TXT"}, {"--verbose"}, {"--help", "--version"}}) {
        const ProgramRun Run = ProgramRun::Of(kTool, Args);
        EXPECT_EQ(Run.ExitCode, 2) << Args[0];
        EXPECT_EQ(Run.Out, "");
        EXPECT_NE(Run.Err.find("Usage:"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

}  // namespace
