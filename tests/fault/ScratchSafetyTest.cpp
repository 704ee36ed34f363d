// The scratch file around a conversion: never written through a link, never
// the table itself, never one of the standard streams, and after a run cut
// short at any moment either the earlier file or the new cells so far.

#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "TableWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class ScratchSafety : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

const std::string kTable = "a,b\n1,2\n3,4\n";
const std::string kOther = "kept as it is";

// Links around "TEMP.DAT": each refused with its own error, and every file
// left as it was.
struct LinkCase {
    const char* Name;
    void (*Prepare)();
    std::string Expected;
};

void PrintTo(const LinkCase& Case, std::ostream* Out) { *Out << Case.Name; }

const std::string kSameAsTable =
    "EFCreateError: Cannot create file \"TEMP.DAT\": It is the same file as \"TEST.TXT\"";

const LinkCase kLinkCases[] = {
    {"ScratchLinksToAnotherFile", [] { std::filesystem::create_symlink("other.txt", "TEMP.DAT"); },
     "EFCreateError: Cannot create file \"TEMP.DAT\": Is a symbolic link, which is not written through"},
    {"ScratchLinksToANewFile", [] { std::filesystem::create_symlink("new.txt", "TEMP.DAT"); },
     "EFCreateError: Cannot create file \"TEMP.DAT\": Is a symbolic link, which is not written through"},
    {"ScratchLinksToTheTable", [] { std::filesystem::create_symlink("TEST.TXT", "TEMP.DAT"); }, kSameAsTable},
    {"TableLinksToTheScratchFile",
     [] {
         std::filesystem::rename("TEST.TXT", "TEMP.DAT");
         std::filesystem::create_symlink("TEMP.DAT", "TEST.TXT");
     },
     kSameAsTable},
};

class ScratchLink : public ScratchSafety, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ScratchLink, IsRefusedAndNoFileChanges) {
    WorkingDirectory::Write("TEST.TXT", kTable);
    WorkingDirectory::Write("other.txt", kOther);
    GetParam().Prepare();

    EXPECT_EQ(ConstructionOutcome(), GetParam().Expected);
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), kTable);
    EXPECT_EQ(WorkingDirectory::Read("other.txt"), kOther);
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
}

INSTANTIATE_TEST_SUITE_P(Links, ScratchLink, ::testing::ValuesIn(kLinkCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With the standard streams closed, neither file takes one of their numbers.
TEST_F(ScratchSafety, FilesNeverTakeAClosedStandardStream) {
    WorkingDirectory::Write("TEST.TXT", kTable);

    const ChildOutcome Outcome = RunInChild({}, [] {
        for (int Handle = 0; Handle <= 2; ++Handle) ::close(Handle);
        std::string Report = ConstructionOutcome([](TRawDataFile& Data) {
            std::string Taken;
            for (int Handle = 0; Handle <= 2; ++Handle) {
                if (::fcntl(Handle, F_GETFD) != -1) Taken.append(" ").append(std::to_string(Handle));
            }
            return "constructed, " + std::to_string(Data.GetData(1, 1)) + ", taken:" + Taken;
        });
        return Report;
    });

    EXPECT_EQ(Outcome.Report, "constructed, 4, taken:");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4}));
}

// The console tool stopped by a signal at moments spread over its run, over
// an earlier TEMP.DAT larger than the new one: the file is then the earlier
// one whole, or a beginning of the new cells and nothing after them, or for a
// moment none; and no other file is ever left in the folder.
TEST_F(ScratchSafety, RunCutShortLeavesTheEarlierFileOrNewCellsOnly) {
    constexpr std::int32_t kRows = 4'000'000;
    {
        TableWriter Table("TEST.TXT");
        Table.Text("n\n");
        for (std::int32_t Row = 0; Row < kRows; ++Row) Table.Text(std::to_string(Row * 7) + "\n");
    }
    std::vector<std::int32_t> Values(kRows);
    for (std::int32_t Row = 0; Row < kRows; ++Row) Values[static_cast<std::size_t>(Row)] = Row * 7;
    const std::string NewCells = ScratchBytes(Values);
    const std::string Earlier(NewCells.size() + (8 << 20), '\x5A');

    // One thread, so that the run is long enough to be cut inside.
    const auto Start = [] {
        const pid_t Child = ::fork();
        if (Child == 0) {
            const int Null = ::open("/dev/null", O_WRONLY);
            ::dup2(Null, STDOUT_FILENO);
            ::setenv("RAWDATAFILE_THREADS", "1", 1);
            ::execl(RAWDATAFILE_REPORT_PATH, RAWDATAFILE_REPORT_PATH, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return Child;
    };
    const auto WholeRun = [&] {
        const auto Began = std::chrono::steady_clock::now();
        int Status = 0;
        ::waitpid(Start(), &Status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Began);
    };
    const auto Length = WholeRun();
    ASSERT_EQ(WorkingDirectory::Read("TEMP.DAT"), NewCells);

    std::mt19937 Random(20261225);
    int CutInside = 0;
    for (const int Signal : {SIGINT, SIGTERM, SIGKILL}) {
        for (int Round = 0; Round < 6; ++Round) {
            WorkingDirectory::Write("TEMP.DAT", Earlier);
            const pid_t Child = Start();
            std::this_thread::sleep_for(std::chrono::microseconds(Random() % (Length.count() + 1)));
            ::kill(Child, Signal);
            int Status = 0;
            ::waitpid(Child, &Status, 0);

            const std::string Scratch = WorkingDirectory::Read("TEMP.DAT");
            const bool IsEarlier = Scratch == Earlier;
            const bool IsNewSoFar = Scratch.size() <= NewCells.size() && NewCells.compare(0, Scratch.size(), Scratch) == 0;
            EXPECT_TRUE(IsEarlier || IsNewSoFar)
                << "signal " << Signal << ", round " << Round << ": " << Scratch.size() << " bytes of mixed cells";
            std::set<std::string> Names = WorkingDirectory::Names();
            Names.erase("TEMP.DAT");
            EXPECT_EQ(Names, std::set<std::string>{"TEST.TXT"}) << "signal " << Signal << ", round " << Round;
            CutInside += IsNewSoFar && !Scratch.empty() && Scratch.size() < NewCells.size();
        }
    }
    RecordProperty("RunsCutInsideTheCells", CutInside);
}

}  // namespace
