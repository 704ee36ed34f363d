// rawdatafile-report run as a user would, in a directory of its own.

#include "ProgramRun.h"
#include "ScratchExpectations.h"
#include "VisibleText.h"
#include "WorkedExample.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const std::string kTool = RAWDATAFILE_REPORT_PATH;

class ReportTool : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// A one-column table of Rows rows, row r holding Value(r), written as
// TEST.TXT; returns the report the tool must print for it.
std::string WriteOneColumnTable(int Rows, int (*Value)(int Row)) {
    std::string Table = "n\n";
    std::string Report = "DataCount=" + std::to_string(Rows) + "\nFieldCount=1\n\n";
    for (int Row = 0; Row < Rows; ++Row) {
        Table += std::to_string(Value(Row)) + "\n";
        Report += "Data[" + std::to_string(Row) + "][0]=" + std::to_string(Value(Row)) + "\n";
    }
    WorkingDirectory::Write("TEST.TXT", Table);
    return Report;
}

// The line that says where the table was looked for, the name in the
// messages' notation (a backslash of a Windows path doubled).
std::string NoTableMessage(const std::filesystem::path& Table) {
    return "rawdatafile-report: no table " + VisibleText(Table.string()) + "; the report is empty\n";
}

[[maybe_unused]] int RowNumber(int Row) { return Row; }

TEST_F(ReportTool, PrintsTheReportOfTheWorkedExample) {
    WorkingDirectory::Write("TEST.TXT", WorkedExample::Table());

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, WorkedExample::Report());
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), WorkedExample::Scratch());
}

TEST_F(ReportTool, MissingCellsPrintAsTheMissingValue) {
    WorkingDirectory::Write("TEST.TXT", "\n1\n\n");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=2\nFieldCount=0\n\nData[0][0]=-2147483647\nData[1][0]=-2147483647\n");
}

// No table of that name to read gives the empty report, and one line on
// standard error that names where the table was looked for.
struct NoTableCase {
    const char* Name;
    void (*Prepare)();
};

class NoTable : public ReportTool, public ::testing::WithParamInterface<NoTableCase> {};

TEST_P(NoTable, GivesAnEmptyReportAndSaysWhereItLooked) {
    GetParam().Prepare();

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=0\nFieldCount=0\n\n");
    EXPECT_EQ(Run.Err, NoTableMessage(Directory.Path() / "TEST.TXT"));
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

const NoTableCase kNoTableCases[] = {
    {"Missing", [] {}},
#ifndef _WIN32
    {"DanglingLink", [] { std::filesystem::create_symlink("gone.txt", "TEST.TXT"); }},
#endif
    {"Directory", [] { std::filesystem::create_directory("TEST.TXT"); }},
};

INSTANTIATE_TEST_SUITE_P(Tables, NoTable, ::testing::ValuesIn(kNoTableCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A folder given works as if the tool had been started there: the table,
// TEMP.DAT and the names in messages are those of the folder.
TEST_F(ReportTool, WorksInTheFolderGiven) {
    std::filesystem::create_directories("tables/empty");
    WorkingDirectory::Write("tables/TEST.TXT", WorkedExample::Table());

    const ProgramRun Run = ProgramRun::Of(kTool, {"tables"});
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, WorkedExample::Report());
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(WorkingDirectory::Read("tables/TEMP.DAT"), WorkedExample::Scratch());
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));

    const std::filesystem::path Empty = Directory.Path() / "tables" / "empty";
    const ProgramRun NoTable = ProgramRun::Of(kTool, {Empty.string()});
    EXPECT_EQ(NoTable.ExitCode, 0);
    EXPECT_EQ(NoTable.Err, NoTableMessage(Empty / "TEST.TXT"));
    EXPECT_EQ(WorkingDirectory::Read(Empty / "TEMP.DAT"), "");
}

TEST_F(ReportTool, ArgumentThatIsNotAFolderIsAUsageErrorNamingIt) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n");
    const struct {
        const char* Argument;
        const char* Message;
    } Cases[] = {{"TEST.TXT", "rawdatafile-report: 'TEST.TXT' is not a folder\n"},
                 {"no/such", "rawdatafile-report: 'no/such' is not a folder: No such file or directory\n"},
                 {"--verbose", "rawdatafile-report: unknown option '--verbose'\n"}};
    for (const auto& Case : Cases) {
        const ProgramRun Run = ProgramRun::Of(kTool, {Case.Argument});
        EXPECT_EQ(Run.ExitCode, 2) << Case.Argument;
        EXPECT_EQ(Run.Out, "") << Case.Argument;
        EXPECT_EQ(Run.Err.rfind(Case.Message, 0), 0u) << Run.Err;
        EXPECT_NE(Run.Err.find("Usage: rawdatafile-report [FOLDER"), std::string::npos) << Run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

// "--" ends the options: what follows is a folder, even one named like an option.
TEST_F(ReportTool, FolderAfterEndOfOptionsMayBeginWithADash) {
    std::filesystem::create_directories("-tables");
    WorkingDirectory::Write("-tables/TEST.TXT", WorkedExample::Table());

    const ProgramRun Run = ProgramRun::Of(kTool, {"--", "-tables"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, WorkedExample::Report());
    EXPECT_EQ(WorkingDirectory::Read("-tables/TEMP.DAT"), WorkedExample::Scratch());

    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } Cases[] = {{{"--", "--help"}, "rawdatafile-report: '--help' is not a folder"},
                 {{"--help", "--", "-tables"}, "rawdatafile-report: '--help' takes no other argument\n"},
                 {{"--", "-tables", "-tables"}, "rawdatafile-report: more than one folder given\n"}};
    for (const auto& Case : Cases) {
        const ProgramRun Refused = ProgramRun::Of(kTool, Case.Arguments);
        EXPECT_EQ(Refused.ExitCode, 2) << Case.Message;
        EXPECT_EQ(Refused.Out, "") << Case.Message;
        EXPECT_EQ(Refused.Err.rfind(Case.Message, 0), 0u) << Refused.Err;
    }
}

TEST_F(ReportTool, LongReportIsComplete) {
    const std::string Expected = WriteOneColumnTable(200000, [](int Row) { return Row * 2; });

    const ProgramRun Run = ProgramRun::Of(kTool);

    ASSERT_EQ(Run.ExitCode, 0);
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

// File size limits, the shell's redirections and limits, and pipes made
// non-blocking: on POSIX systems.
#ifndef _WIN32
TEST_F(ReportTool, OutputCutShortIsAnErrorAfterTheLinesBeforeIt) {
    const std::string Expected = WriteOneColumnTable(100000, RowNumber);

    // A file size limit of 1 MiB stops the report, not its 400 KB scratch file.
    const ProgramRun Run = ProgramRun::InShell("trap '' XFSZ; ulimit -f 2048; exec \"$0\" > report.txt", kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "rawdatafile-report: Cannot write file \"standard output\": File too large\n");
    const std::string Written = WorkingDirectory::Read("report.txt");
    EXPECT_EQ(Written.size(), 1024u * 1024u);
    EXPECT_EQ(Written, Expected.substr(0, Written.size()));
}
#endif

// A bad value that holds control characters, line separators, bidirectional
// controls or bytes outside UTF-8: the message is one line of valid UTF-8
// that shows each of them, and each line end as it stands, as \xHH, and a
// long token is cut at 40 of its own characters, not of the escapes.
struct HostileCase {
    const char* Name;
    std::string Body;
    std::string Shown;  // the token as the message shows it
    friend void PrintTo(const HostileCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class HostileValue : public ReportTool, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileValue, IsShownVisiblyOnOneLine) {
    WorkingDirectory::Write("TEST.TXT", "a\n" + GetParam().Body + "\n");

    const ProgramRun Run = ProgramRun::Of(kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "rawdatafile-report: '" + GetParam().Shown +
                           "' is not a valid integer value (TEST.TXT, line 2)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, HostileValue,
    ::testing::Values(
        HostileCase{"Nul", std::string("1\0" "2", 3), "1\\x002"},
        HostileCase{"TitleAndColour", "\"1\x1B]0;title\x07\x1B[31m\"", "1\\x1B]0;title\\x07\\x1B[31m"},
        HostileCase{"LineEndsInQuotes", "\"1\r\n2\r3\n4\"", "1\\x0D\\x0A2\\x0D3\\x0A4"},
        HostileCase{"RightToLeftOverrideAndSeparator", "1\xE2\x80\xAE" "2\xE2\x80\xA8" "3",
                    "1\\xE2\\x80\\xAE" "2\\xE2\\x80\\xA8" "3"},
        HostileCase{"DeleteAndC1Control", "1\x7F\xC2\x9B" "2", "1\\x7F\\xC2\\x9B" "2"},
        HostileCase{"BytesOutsideUtf8", "1\xFF\xC3", "1\\xFF\\xC3"},
        HostileCase{"Backslash", "1\\x41", "1\\\\x41"},
        HostileCase{"LongTokenOfControls", "x" + std::string(60, '\x7F'),
                    "x" + [] {
                        std::string Escapes;
                        for (int I = 0; I < 39; ++I) Escapes += "\\x7F";
                        return Escapes;
                    }() + "..."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// File size limits, the shell's redirections and limits, and pipes made
// non-blocking: on POSIX systems.
#ifndef _WIN32
// Standard output that is one of the files the report is made from, or is
// closed: an error before anything is written, and the files stay sound.
struct OutputCase {
    const char* Name;
    const char* Redirection;  // of the tool's standard output, in sh
    std::string Expected;     // on standard error
};

class ReportOutputFault : public ReportTool, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ReportOutputFault, IsAnErrorAndTheFilesStaySound) {
    WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n4,5,6\n");
    WorkingDirectory::Write("TEMP.DAT", ScratchBytes({7, 8}));

    const ProgramRun Run =
        ProgramRun::InShell(std::string("exec \"$0\" ") + GetParam().Redirection, kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, GetParam().Expected);
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), "a,b,c\n1,2,3\n4,5,6\n");
    const std::string Scratch = WorkingDirectory::Read("TEMP.DAT");
    EXPECT_TRUE(Scratch == ScratchBytes({1, 2, 3, 4, 5, 6}) || Scratch == ScratchBytes({7, 8}) || Scratch.empty())
        << "TEMP.DAT holds " << Scratch.size() << " bytes of something else";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ReportOutputFault,
    ::testing::Values(
        OutputCase{"Closed", ">&-",
                   "rawdatafile-report: Cannot write file \"standard output\": Bad file descriptor\n"},
        OutputCase{"OntoTheScratchFile", "1<>TEMP.DAT",
                   "rawdatafile-report: Cannot write file \"standard output\": It is the same file as "
                   "\"TEMP.DAT\"\n"},
        OutputCase{"OntoTheTable", "1<>TEST.TXT",
                   "rawdatafile-report: Cannot write file \"standard output\": It is the same file as "
                   "\"TEST.TXT\"\n"},
        OutputCase{"Full", ">/dev/full",
                   "rawdatafile-report: Cannot write file \"standard output\": No space left on device\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With standard output closed, the cells still go to TEMP.DAT, not the
// report's text into it.
TEST_F(ReportTool, ClosedOutputLeavesTheCellsInTheScratchFile) {
    WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n4,5,6\n");

    ProgramRun::InShell("exec \"$0\" >&-", kTool);

    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4, 5, 6}));
}

// The report through a pipe that its reader made non-blocking and empties
// slowly: the tool waits until the pipe takes more, and the report is whole.
TEST_F(ReportTool, NonBlockingOutputGetsTheWholeReport) {
    const std::string Expected = WriteOneColumnTable(100000, RowNumber);
    int Ends[2];
    ASSERT_EQ(::pipe(Ends), 0);
    ASSERT_EQ(::fcntl(Ends[1], F_SETFL, O_NONBLOCK), 0);
    const pid_t Child = ::fork();
    if (Child == 0) {
        ::dup2(Ends[1], STDOUT_FILENO);
        ::close(Ends[0]);
        ::close(Ends[1]);
        ::execl(kTool.c_str(), kTool.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(Ends[1]);
    std::string Report;
    char Buffer[4096];
    for (ssize_t Got; (Got = ::read(Ends[0], Buffer, sizeof Buffer)) > 0;) {
        Report.append(Buffer, static_cast<std::size_t>(Got));
        if (Report.size() % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ::close(Ends[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);

    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "status " << Status;
    EXPECT_EQ(Report.size(), Expected.size());
    EXPECT_TRUE(Report == Expected);
}

// At a stack limit of 64 KiB, as with ulimit -s 64, the report is whole, for
// a report made on this thread alone and for one made on several.
TEST_F(ReportTool, WorksOnASmallStack) {
    for (const int Rows : {10, 50000}) {
        const std::string Expected = WriteOneColumnTable(Rows, [](int Row) { return -Row; });

        const ProgramRun Run = ProgramRun::InShell("ulimit -s 64 && exec \"$0\"", kTool);

        EXPECT_EQ(Run.ExitCode, 0) << Rows << " rows";
        EXPECT_TRUE(Run.Out == Expected) << Rows << " rows";
    }
}

// A setting that is not valid: an error that names it, before the earlier
// TEMP.DAT is touched.
struct SettingCase {
    const char* Name;
    const char* Setting;
    std::string Expected;
};

class InvalidSetting : public ReportTool, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(InvalidSetting, IsAnErrorAndLeavesTheScratchFileAsItWas) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n");
    WorkingDirectory::Write("TEMP.DAT", ScratchBytes({7, 8, 9}));

    const ProgramRun Run =
        ProgramRun::InShell(std::string("export ") + GetParam().Setting + " && exec \"$0\"", kTool);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile-report: " + GetParam().Expected + "\n");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({7, 8, 9}));
}

const std::string kChunkRange = "\" is not a valid setting: it takes a whole number from 1 to 16777216";
const std::string kThreadRange = "\" is not a valid setting: it takes a whole number from 1 to 64";

INSTANTIATE_TEST_SUITE_P(
    Settings, InvalidSetting,
    ::testing::Values(
        SettingCase{"NegativeChunk", "RAWDATAFILE_CHUNK_BYTES=-1", "RAWDATAFILE_CHUNK_BYTES=\"-1" + kChunkRange},
        SettingCase{"ChunkInExponentForm", "RAWDATAFILE_CHUNK_BYTES=1e11",
                    "RAWDATAFILE_CHUNK_BYTES=\"1e11" + kChunkRange},
        SettingCase{"ChunkTooLarge", "RAWDATAFILE_CHUNK_BYTES=16777217",
                    "RAWDATAFILE_CHUNK_BYTES=\"16777217" + kChunkRange},
        SettingCase{"NegativeThreads", "RAWDATAFILE_THREADS=-1", "RAWDATAFILE_THREADS=\"-1" + kThreadRange},
        SettingCase{"NoThreads", "RAWDATAFILE_THREADS=0", "RAWDATAFILE_THREADS=\"0" + kThreadRange},
        SettingCase{"UnknownPath", "RAWDATAFILE_PATH=avx", "RAWDATAFILE_PATH=\"avx\" is not a valid setting: it "
                                                            "takes one of plain, swar, blocks, avx2, avx512"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ReportTool, HelpAndVersionThatCannotBeWrittenAreErrors) {
    for (const char* Option : {"--help", "--version"}) {
        const ProgramRun Run = ProgramRun::InShell("exec \"$0\" \"$1\" >/dev/full", kTool, {Option});
        EXPECT_EQ(Run.ExitCode, 1) << Option;
        EXPECT_EQ(Run.Err, "rawdatafile-report: Cannot write file \"standard output\": No space left on device\n")
            << Option;
    }
}
#endif

TEST_F(ReportTool, HelpAndVersionExitZero) {
    const ProgramRun Help = ProgramRun::Of(kTool, {"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_NE(Help.Out.find("Usage: rawdatafile-report"), std::string::npos);

    const ProgramRun Version = ProgramRun::Of(kTool, {"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out.rfind("rawdatafile-report ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

// More than one argument: a first line that names the fault, then the usage.
TEST_F(ReportTool, MoreThanOneArgumentIsAUsageErrorNamingTheFault) {
    std::filesystem::create_directories("A");
    std::filesystem::create_directories("B");
    const struct {
        std::vector<std::string> Arguments;
        const char* Fault;
    } Cases[] = {{{"A", "B"}, "more than one folder given"},
                 {{"--help", "--version"}, "'--help' takes no other argument"},
                 {{"A", "--version"}, "'--version' takes no other argument"},
                 {{"A", "--bogus"}, "unknown option '--bogus'"}};
    for (const auto& Case : Cases) {
        const ProgramRun Run = ProgramRun::Of(kTool, Case.Arguments);
        EXPECT_EQ(Run.ExitCode, 2) << Case.Fault;
        EXPECT_EQ(Run.Out, "") << Case.Fault;
        EXPECT_EQ(Run.Err.rfind(std::string("rawdatafile-report: ") + Case.Fault + "\nUsage: rawdatafile-report [FOLDER",
                                0),
                  0u)
            << Run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
}

}  // namespace
