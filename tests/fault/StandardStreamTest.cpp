// Standard streams that are the program's own files, TEMP.DAT or TEST.TXT,
// through any name: the console tool refuses to start, exit code 1, and no
// byte of any message lands in either file; the refusal is said on a
// standard stream that is neither. Closed standard streams: no descriptor
// the program opens takes their numbers, with or without /dev/null.

#include "ChildProcess.h"
#include "FileRelease.h"
#include "ProgramRun.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "ProgramStart.h"
#include "StandardStreams.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kTool = RAWDATAFILE_REPORT_PATH;
const std::string kTable = "a\n1\nx\n";  // a bad value, so that a run would say so

std::string Refusal(const std::string& Stream, const std::string& File) {
    return "rawdatafile-report: Cannot " + std::string(Stream == "standard input" ? "read" : "write") + " file \"" +
           Stream + "\": It is the same file as \"" + File + "\"\n";
}

struct StreamCase {
    const char* Name;
    const char* Redirection;  // of the tool's streams, in sh
    std::vector<std::string> Arguments;
    std::string Out;  // what the tool's standard output, and its standard error, must take
    std::string Err;
    friend void PrintTo(const StreamCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StandardStream : public ::testing::TestWithParam<StreamCase> {
protected:
    StandardStream() {
        WorkingDirectory::Write("TEST.TXT", kTable);
        WorkingDirectory::Write("TEMP.DAT", ScratchBytes({7, 8}));
        std::filesystem::create_symlink("TEMP.DAT", "scratch-link");
        std::filesystem::create_hard_link("TEST.TXT", "table-link");
    }

    // The tool run with the case's redirection, its other streams captured.
    static ProgramRun Run(const std::string& Redirection, const std::vector<std::string>& Arguments = {}) {
        return ProgramRun::InShell("exec \"$0\" \"$@\" " + Redirection, kTool, Arguments);
    }

    static void ExpectFilesAsTheyWere() {
        EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), kTable);
        EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({7, 8}));
    }

    WorkingDirectory Directory;
};

TEST_P(StandardStream, OntoTheProgramsFilesIsRefusedAndNoByteLandsThere) {
    const ProgramRun Run = StandardStream::Run(GetParam().Redirection, GetParam().Arguments);

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, GetParam().Out);
    EXPECT_EQ(Run.Err, GetParam().Err);
    ExpectFilesAsTheyWere();
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StandardStream,
    ::testing::Values(
        StreamCase{"ErrorAppendedToTheScratchFile", "2>>TEMP.DAT", {},
                   Refusal("standard error", "TEMP.DAT"), ""},
        StreamCase{"ErrorOpenedBothWaysOnTheScratchFile", "2<>TEMP.DAT", {},
                   Refusal("standard error", "TEMP.DAT"), ""},
        StreamCase{"ErrorAppendedToTheTable", "2>>TEST.TXT", {}, Refusal("standard error", "TEST.TXT"), ""},
        StreamCase{"ErrorThroughASymbolicLink", "2>>scratch-link", {},
                   Refusal("standard error", "TEMP.DAT"), ""},
        StreamCase{"ErrorThroughAHardLink", "2>>table-link", {}, Refusal("standard error", "TEST.TXT"), ""},
        StreamCase{"ErrorOfAUsageError", "2>>TEST.TXT", {"--no-such-option"},
                   Refusal("standard error", "TEST.TXT"), ""},
        StreamCase{"OutputOfTheHelp", "1>>TEMP.DAT", {"--help"}, "", Refusal("standard output", "TEMP.DAT")},
        StreamCase{"InputOpenedBothWaysOnTheScratchFile", "0<>TEMP.DAT", {}, "",
                   Refusal("standard input", "TEMP.DAT")},
        StreamCase{"OutputAndErrorBoth", ">>TEMP.DAT 2>&1", {}, "", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The files that count are those of the folder the tool works in.
TEST_F(StandardStream, OntoTheFilesOfTheFolderGivenIsRefused) {
    std::filesystem::create_directory("sub");
    WorkingDirectory::Write("sub/TEST.TXT", kTable);
    WorkingDirectory::Write("sub/TEMP.DAT", ScratchBytes({7, 8}));

    const ProgramRun Run = StandardStream::Run("2>>sub/TEMP.DAT", {"sub"});

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, Refusal("standard error", "TEMP.DAT"));
    EXPECT_EQ(WorkingDirectory::Read("sub/TEMP.DAT"), ScratchBytes({7, 8}));
    EXPECT_EQ(WorkingDirectory::Read("sub/TEST.TXT"), kTable);
}

// Read only, a stream cannot change the file, so the run goes on as usual.
TEST_F(StandardStream, InputReadFromTheTableIsLetBe) {
    const ProgramRun Run = StandardStream::Run("<TEST.TXT");

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "rawdatafile-report: 'x' is not a valid integer value (TEST.TXT, line 3)\n");
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), kTable);
}

// A second instance, refused since the first holds TEMP.DAT, says so
// elsewhere than into the holder's file.
TEST_F(StandardStream, OfASecondInstanceOntoTheHeldScratchFileIsRefused) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    const TRawDataFile Holder("TEST.TXT");

    const ProgramRun Run = StandardStream::Run("2>>TEMP.DAT");

    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Out, Refusal("standard error", "TEMP.DAT"));
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

// Without /dev/null (a tmpfs over /dev in a mount namespace of the child's
// own), closed standard streams still get stand-ins, so that nothing the
// tool opens takes their numbers, the pipes to the process that holds an
// earlier TEMP.DAT of 16 MiB included: the report cannot be written and the
// run ends with 1, as it does where /dev/null is there.
struct ClosedCase {
    const char* Name;
    const char* Redirection;  // of the tool's streams, in sh
    std::string Err;          // what its standard error, where open, takes
    friend void PrintTo(const ClosedCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ClosedStreams : public ::testing::TestWithParam<ClosedCase> {
protected:
    WorkingDirectory Directory;
};

TEST_P(ClosedStreams, WithoutANullDeviceTakeNoReport) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    WorkingDirectory::Write("TEMP.DAT", OlderScratchBytes(std::size_t{16} << 20));

    const ChildOutcome Outcome = RunInChild({}, [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("rawdatafile-test", "/dev", "tmpfs", 0, nullptr) != 0) {
            return std::string("no tmpfs mount");
        }
        const ProgramRun Run = ProgramRun::InShell("exec \"$0\" " + std::string(GetParam().Redirection), kTool);
        return "exit " + std::to_string(Run.ExitCode) + ": " + Run.Err;
    });

    if (Outcome.Report == "no mount namespace" || Outcome.Report == "no tmpfs mount") {
        GTEST_SKIP() << Outcome.Report << " (needs root)";
    }
    EXPECT_EQ(Outcome.Report, "exit 1: " + GetParam().Err);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

const std::string kOutputClosed = "rawdatafile-report: Cannot write file \"standard output\": Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreams,
                         ::testing::Values(ClosedCase{"Output", ">&-", kOutputClosed},
                                           ClosedCase{"InputAndOutput", "<&- >&-", kOutputClosed},
                                           ClosedCase{"All", "<&- >&- 2>&-", ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The pipes to the process that holds an earlier file of 16 MiB take no
// standard stream's number, even where those are closed.
TEST(ClosedStandardStreams, AreTakenByNoPipeToTheHolderOfAnEarlierFile) {
    WorkingDirectory Directory;
    WorkingDirectory::Write("TEMP.DAT", OlderScratchBytes(std::size_t{16} << 20));

    const ChildOutcome Outcome = RunInChild({}, [] {
        const int Handle = ::open("TEMP.DAT", O_RDONLY | O_CLOEXEC);
        for (int Stream = STDIN_FILENO; Stream <= STDERR_FILENO; ++Stream) ::close(Stream);
        std::string Taken;
        const FileRelease Release(Handle, ReleaseBy::Process);
        for (int Stream = STDIN_FILENO; Stream <= STDERR_FILENO; ++Stream) {
            if (::fcntl(Stream, F_GETFD) != -1) Taken.append(" ").append(std::to_string(Stream));
        }
        return Taken.empty() ? std::string("none taken") : "taken:" + Taken;
    });

    EXPECT_EQ(Outcome.Report, "none taken");
}

// A closed stream that no stand-in can be had for, for want of a
// descriptor, is refused as one onto the program's files is, and said so.
TEST(ClosedStandardStreams, WithoutAStandInAreRefused) {
    WorkingDirectory Directory;

    const ChildOutcome Outcome = RunInChild({}, [] {
        Pipe Errors;
        ::dup2(Errors.Write, STDERR_FILENO);
        Errors.CloseWrite();
        ::close(STDOUT_FILENO);
        const rlimit Limit{STDOUT_FILENO, STDOUT_FILENO};  // no descriptor from 1 on
        if (::setrlimit(RLIMIT_NOFILE, &Limit) != 0) return std::string("setrlimit failed");
        OccupyClosedStandardStreams();
        const bool Refused = RefuseStreamsOnto("tool", {"TEMP.DAT"});
        ::close(STDERR_FILENO);
        std::string Said;
        char Piece[256];
        for (ssize_t Got; (Got = ::read(Errors.Read, Piece, sizeof Piece)) > 0;) {
            Said.append(Piece, static_cast<std::size_t>(Got));
        }
        return (Refused ? "refused: " : "let be: ") + Said;
    });

    EXPECT_EQ(Outcome.Report, "refused: tool: Cannot write file \"standard output\": Bad file descriptor\n");
}

}  // namespace
