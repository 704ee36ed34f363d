// Faults of the files around a conversion: each ends in a clear error, and
// nothing already on disk is lost.

#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "RawDataFile.h"
#include "SanitizerBuild.h"
#include "ScratchExpectations.h"
#include "ScratchLayout.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/socket.h>
#include <tuple>
#include <sys/un.h>
#include <unistd.h>

namespace {

const std::string kScratchInUse =
    "EFCreateError: Cannot create file \"TEMP.DAT\": File is in use by another instance";

// The lowest descriptor number a new file would get.
int NextDescriptor() {
    const int Descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(Descriptor);
    return Descriptor;
}

class FileFault : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// The file size limit reached part way, in a new "TEMP.DAT" or over an
// older, longer one: the write error is raised, and "TEMP.DAT" keeps every
// whole value that fitted and no part of the next.
class FileSizeLimit : public FileFault, public ::testing::WithParamInterface<std::tuple<rlim_t, bool>> {};

TEST_P(FileSizeLimit, RaisesWriteErrorAndKeepsTheWholeValuesThatFit) {
    constexpr std::int32_t kValues = 1'000'000;
    {
        std::ofstream Table("TEST.TXT", std::ios::binary);
        Table << "n\n";
        for (std::int32_t I = 0; I < kValues; ++I) Table << I << '\n';
    }
    const auto [Limit, OverOlder] = GetParam();
    if (OverOlder) WorkingDirectory::Write("TEMP.DAT", std::string(Limit + 100'000, '\x5A'));

    const ChildOutcome Outcome = RunInChild({{RLIMIT_FSIZE, Limit}}, [] { return ConstructionOutcome(); });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "EWriteError: Cannot write file \"TEMP.DAT\": File too large");
    const std::string Scratch = WorkingDirectory::Read("TEMP.DAT");
    const auto Whole = static_cast<std::int32_t>(Limit / ScratchLayout::kCellSize);
    ASSERT_EQ(Scratch.size(), static_cast<std::size_t>(Whole * ScratchLayout::kCellSize)) << "bytes in TEMP.DAT";
    for (std::int32_t I = 0; I < Whole; ++I) {
        ASSERT_EQ(ScratchLayout::DecodeCell(Scratch.data() + I * ScratchLayout::kCellSize), I) << "value " << I;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimit,
                         ::testing::Combine(::testing::Values(0, 1'000'000, 1'000'002, 2'500'002), ::testing::Bool()),
                         [](const auto& Info) {
                             const rlim_t Limit = std::get<0>(Info.param);
                             return std::string(Limit == 0                ? "NothingFits"
                                                : Limit % 4 == 0          ? "AtAValueBoundary"
                                                : Limit < 2'000'000       ? "InsideAValue"
                                                                          : "InsideAValueAfterMegabytes") +
                                    (std::get<1>(Info.param) ? "OverAnOlderFile" : "");
                         });

// While one instance holds "TEMP.DAT", another process's instance on a
// different table is refused and the holder's cells stay as they are
// (ScratchHolderTest.cpp: an instance of this process, and the console tool).
TEST_F(FileFault, ScratchFileHeldByAnInstanceInAnotherProcess) {
    WorkingDirectory::Write("TEST.TXT", "a\n1\n2\n");
    Pipe Held;
    Pipe Release;
    ChildProcess Holder({}, [&] {
        Held.CloseRead();
        Release.CloseWrite();
        TRawDataFile Data("TEST.TXT");
        Held.CloseWrite();  // tells the test that the file is held
        char Byte;
        while (::read(Release.Read, &Byte, 1) > 0) {}  // until the test lets go
        return "holder reads " + std::to_string(Data.GetData(1, 0));
    });
    Held.CloseWrite();
    Release.CloseRead();
    char Byte;
    ASSERT_EQ(::read(Held.Read, &Byte, 1), 0);
    WorkingDirectory::Write("TEST.TXT", "b\n7,8,9\n");

    EXPECT_EQ(ConstructionOutcome(), kScratchInUse);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
    Release.CloseWrite();
    EXPECT_EQ(Holder.Wait().Report, "holder reads 2");
}

// An input table that exists but cannot be read, and a scratch file that
// cannot be opened: the error names the file, and "TEMP.DAT" is empty.
struct UnreadableCase {
    const char* Name;
    void (*Prepare)();
    std::optional<int> DescriptorsLeft;  // how many more files the child may open
    std::string Expected;
};

void PrintTo(const UnreadableCase& Case, std::ostream* Out) { *Out << Case.Name; }

void WriteTable() { WorkingDirectory::Write("TEST.TXT", "a\n1\n"); }

void BindSocketAsTable() {
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strcpy(Address.sun_path, "TEST.TXT");
    ::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
    ::close(Socket);  // the name stays bound in the directory
}

// Reading this process's memory at offset 0, which is never mapped, fails.
void LinkUnreadableTable() { std::filesystem::create_symlink("/proc/self/mem", "TEST.TXT"); }

const UnreadableCase kUnreadableCases[] = {
    {"TableIsASocket", BindSocketAsTable, std::nullopt,
     "EFOpenError: Cannot open file \"TEST.TXT\": No such device or address"},
    {"TableOverTheOpenFileLimit", WriteTable, 1,
     "EFOpenError: Cannot open file \"TEST.TXT\": Too many open files"},
    {"TableFailsToRead", LinkUnreadableTable, std::nullopt,
     "EReadError: Cannot read file \"TEST.TXT\": Input/output error"},
    {"ScratchOverTheOpenFileLimit", WriteTable, 0,
     "EFCreateError: Cannot create file \"TEMP.DAT\": Too many open files"},
};

class Unreadable : public FileFault, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(Unreadable, RaisesTheFileErrorAndLeavesNoValues) {
    const UnreadableCase& Case = GetParam();
    if (Case.DescriptorsLeft && kSanitizerBuild) GTEST_SKIP() << "no descriptor limit under the sanitizers";
    Case.Prepare();
    std::vector<ResourceLimit> Limits;
    if (Case.DescriptorsLeft) {
        Limits.push_back({RLIMIT_NOFILE, static_cast<rlim_t>(NextDescriptor() + *Case.DescriptorsLeft)});
    }

    const ChildOutcome Outcome = RunInChild(Limits, [] { return ConstructionOutcome(); });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, Case.Expected);
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), "");
}

INSTANTIATE_TEST_SUITE_P(Files, Unreadable, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
