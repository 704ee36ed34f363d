// Where the input table ends: where reading stops, never at the size the file
// claims, and for endless input as soon as a count passes its limit.

#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "ConversionSettings.h"
#include "RawDataFile.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class InputEnd : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// What a conversion gave: the counts and the scratch file's bytes.
std::string Converted(const ConversionSettings& Settings) {
    TRawDataFile Data("TEST.TXT", Settings);
    return "DataCount=" + std::to_string(Data.DataCount()) + " FieldCount=" + std::to_string(Data.FieldCount()) +
           " cells: " + WorkingDirectory::Read("TEMP.DAT");
}

// /proc/<pid>/cmdline holds a process's arguments and says its size is 0:
// a table there, as the first argument of a sleeping process, converts as
// the same bytes in a regular file do, over many chunks.
TEST_F(InputEnd, FileWhoseSizeSaysZeroIsReadToTheEnd) {
    std::string Table = "value\n";
    for (int Row = 1; Row <= 20000; ++Row) Table += std::to_string(Row) + "\n";
    const pid_t Sleeper = ::fork();
    if (Sleeper == 0) {
        ::execl("/bin/sleep", Table.c_str(), "1000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string CommandLine = "/proc/" + std::to_string(Sleeper) + "/cmdline";
    std::string Bytes;
    for (int Try = 0; Try < 500 && Bytes.rfind("value\n", 0) != 0; ++Try) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Bytes = WorkingDirectory::Read(CommandLine);
    }
    std::filesystem::create_symlink(CommandLine, "TEST.TXT");
    const ConversionSettings Settings{.Threads = 3, .ChunkBytes = 4096};

    const std::string FromProcess = Converted(Settings);
    const auto ClaimedSize = std::filesystem::file_size("TEST.TXT");
    ::kill(Sleeper, SIGKILL);
    ::waitpid(Sleeper, nullptr, 0);
    std::filesystem::remove("TEST.TXT");
    WorkingDirectory::Write("TEST.TXT", Bytes);

    ASSERT_EQ(Bytes.substr(0, Table.size()), Table);
    EXPECT_EQ(ClaimedSize, 0u);
    EXPECT_EQ(FromProcess.substr(0, FromProcess.find(" cells")), "DataCount=20001 FieldCount=1");
    EXPECT_TRUE(FromProcess == Converted(Settings)) << "the cells differ";
}

// Blank lines without end through a named pipe: the row limit ends the
// conversion once it is passed, not at an end that never comes.
TEST_F(InputEnd, EndlessInputStopsAtTheRowLimit) {
    ASSERT_EQ(::mkfifo("TEST.TXT", 0600), 0);

    const ChildOutcome Outcome = RunInChild({}, [] {
        std::signal(SIGPIPE, SIG_IGN);
        constexpr std::int64_t kLimit = std::int64_t{1} << 31;
        constexpr std::int64_t kGiveUp = 3 * kLimit / 2;  // only where the limit is not checked while reading
        std::int64_t Written = 0;
        std::thread Writer([&] {
            const int Pipe = ::open("TEST.TXT", O_WRONLY);
            ::fcntl(Pipe, F_SETPIPE_SZ, 1 << 20);
            std::string Lines(1 << 20, '\n');
            Lines[0] = 'a';
            for (ssize_t Put; Written < kGiveUp && (Put = ::write(Pipe, Lines.data(), Lines.size())) > 0;) {
                Written += Put;
                Lines[0] = '\n';
            }
            ::close(Pipe);
        });
        std::string Report = ConstructionOutcome();
        Writer.join();
        return Report + (Written < kLimit + (64 << 20) ? ", stopped at the limit" : ", read on past the limit");
    });

    ASSERT_TRUE(Outcome.Exited) << "signal " << Outcome.Status;
    EXPECT_EQ(Outcome.Report, "EConvertError: TEST.TXT has more rows than 2147483647, stopped at the limit");
}

}  // namespace
