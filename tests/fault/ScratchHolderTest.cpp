// The files of a conversion held or taken by others: a folder where
// "TEMP.DAT" should be, an instance of this process or the console tool
// meeting another's lock, the table by another name, and on Windows a file
// another holds open with a share mode that refuses and the console tool's
// standard output onto its own files. Each ends in a clear error, and
// nothing already on disk is lost.

#include "ConstructionOutcome.h"
#include "ProgramRun.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const std::string kScratchInUse = "Cannot create file \"TEMP.DAT\": File is in use by another instance";

class ScratchHolder : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

TEST_F(ScratchHolder, ScratchFileThatIsADirectoryIsLeftAsItIs) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n");
    std::filesystem::create_directory("TEMP.DAT");
    WorkingDirectory::Write("TEMP.DAT/kept", "x");

    EXPECT_EQ(ConstructionOutcome(), "EFCreateError: Cannot create file \"TEMP.DAT\": Is a directory");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT/kept"), "x");
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), "a\n1\n");
}

// While one instance holds "TEMP.DAT", another one on a different table, of
// this process or of the console tool, is refused and the holder's cells
// stay as they are.
TEST_F(ScratchHolder, ScratchFileHeldByAnInstanceInThisProcess) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    {
        TRawDataFile Holder("TEST.TXT");
        WorkingDirectory::Write("TEST.TXT", "b\n7,8,9\n");

        EXPECT_EQ(ConstructionOutcome(), "EFCreateError: " + kScratchInUse);
        ExpectHeldScratchBytes(ScratchBytes({1, 2}));
        EXPECT_EQ(Holder.GetData(1, 0), 2);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

TEST_F(ScratchHolder, ScratchFileHeldMeetsTheConsoleTool) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    {
        TRawDataFile Holder("TEST.TXT");
        WorkingDirectory::Write("TEST.TXT", "b\n7,8,9\n");

        const ProgramRun Run = ProgramRun::Of(RAWDATAFILE_REPORT_PATH);

        EXPECT_EQ(Run.ExitCode, 1);
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, "rawdatafile-report: " + kScratchInUse + "\n");
        ExpectHeldScratchBytes(ScratchBytes({1, 2}));
        EXPECT_EQ(Holder.GetData(1, 0), 2);
    }
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
}

// "TEMP.DAT" that is the table under a second name is refused, and the table
// keeps its bytes.
TEST_F(ScratchHolder, ScratchFileThatIsAHardLinkOfTheTable) {
    WorkingDirectory::Write("TEST.TXT", "a,b\n1,2\n");
    std::filesystem::create_hard_link("TEST.TXT", "TEMP.DAT");

    EXPECT_EQ(ConstructionOutcome(),
              "EFCreateError: Cannot create file \"TEMP.DAT\": It is the same file as \"TEST.TXT\"");
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), "a,b\n1,2\n");
}

#ifdef _WIN32
// A file held open by another with no sharing, as an editor or a backup
// program may: the error names the file and the system's reason, and the
// files stay as they were.
struct SharingCase {
    const wchar_t* Held;
    std::string Expected;
};

TEST_F(ScratchHolder, FileHeldWithoutSharingIsAnErrorNamingIt) {
    const SharingCase Cases[] = {
        {L"TEST.TXT", "EFOpenError: Cannot open file \"TEST.TXT\": "},
        {L"TEMP.DAT", "EFCreateError: Cannot create file \"TEMP.DAT\": "},
    };
    for (const SharingCase& Case : Cases) {
        SCOPED_TRACE(std::filesystem::path(Case.Held).string());
        WorkingDirectory::Write("TEST.TXT", "a\n1\n");
        WorkingDirectory::Write("TEMP.DAT", ScratchBytes({7}));
        const HANDLE Held = ::CreateFileW(Case.Held, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(Held, INVALID_HANDLE_VALUE);

        const std::string Outcome = ConstructionOutcome();
        ::CloseHandle(Held);

        EXPECT_EQ(Outcome.rfind(Case.Expected, 0), 0u) << Outcome;
        EXPECT_GT(Outcome.size(), Case.Expected.size()) << "a reason";
        EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), "a\n1\n");
    }
}

// The console tool's standard output onto one of its own files is refused
// at start, and nothing is written there (StandardStreamTest.cpp: the POSIX
// systems' redirections).
TEST_F(ScratchHolder, StandardOutputOntoTheFilesIsRefused) {
    const std::string Table = "a,b\n1,2\n";
    const std::string Earlier = ScratchBytes({7, 8, 9});
    for (const char* Name : {"TEMP.DAT", "TEST.TXT"}) {
        SCOPED_TRACE(Name);
        WorkingDirectory::Write("TEST.TXT", Table);
        WorkingDirectory::Write("TEMP.DAT", Earlier);

        const ProgramRun Run =
            ProgramRun::Of(RAWDATAFILE_REPORT_PATH, {}, std::filesystem::path(Name).wstring().c_str());

        EXPECT_EQ(Run.ExitCode, 1);
        EXPECT_EQ(Run.Err, std::string("rawdatafile-report: Cannot write file \"standard output\": It is the same "
                                       "file as \"") + Name + "\"\n");
        EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), Table);
        EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), Earlier);
    }
}

// With no standard output, an error with the system's reason, and the cells
// still go to TEMP.DAT, not the report's text into it.
TEST_F(ScratchHolder, NoStandardOutputIsAnErrorAndTheCellsStayInTheScratchFile) {
    WorkingDirectory::Write("TEST.TXT", "a,b,c\n1,2,3\n4,5,6\n");

    const ProgramRun Run = ProgramRun::Of(RAWDATAFILE_REPORT_PATH, {}, L"");

    EXPECT_EQ(Run.ExitCode, 1);
    const std::string Said = "rawdatafile-report: Cannot write file \"standard output\": ";
    EXPECT_EQ(Run.Err.rfind(Said, 0), 0u) << Run.Err;
    EXPECT_GT(Run.Err.size(), Said.size() + 1) << "a reason";
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4, 5, 6}));
}
#endif

}  // namespace
