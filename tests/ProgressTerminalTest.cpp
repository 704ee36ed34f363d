// rawdatafile-report's progress line on a pseudo-terminal: shown on a long
// run, fitted to the terminal's width and erased before anything follows. It
// does not depend on the way through the conversion, so it runs on the
// default settings only.

#include "PipeFeeder.h"
#include "ProgramRun.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kTool = RAWDATAFILE_REPORT_PATH;

class ProgressTerminal : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

// The tool run with standard error on a pseudo-terminal of Columns columns
// (0: one that does not tell its width) and standard output into a file;
// Terminal is every byte the terminal got.
struct TerminalRun {
    int ExitCode = -1;
    std::string Out;
    std::string Terminal;

    static TerminalRun Of(const std::string& Program, unsigned short Columns = 0) {
        const int Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(Master, 0);
        EXPECT_EQ(::grantpt(Master), 0);
        EXPECT_EQ(::unlockpt(Master), 0);
        const int Terminal = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
        EXPECT_GE(Terminal, 0);
        const winsize Size{24, Columns, 0, 0};
        EXPECT_EQ(::ioctl(Terminal, TIOCSWINSZ, &Size), 0);
        // Read while the tool runs, so that a terminal full of redraws never
        // holds the tool up, and once more after it ended.
        TerminalRun Run;
        std::atomic<bool> Ended = false;
        std::thread Reader([&] {
            ::fcntl(Master, F_SETFL, O_NONBLOCK);
            char Buffer[4096];
            for (bool Last = false; !Last;) {
                Last = Ended.load();
                pollfd Wait{Master, POLLIN, 0};
                ::poll(&Wait, 1, 50);
                for (ssize_t Got; (Got = ::read(Master, Buffer, sizeof Buffer)) > 0 || (Got < 0 && errno == EINTR);) {
                    if (Got > 0) Run.Terminal.append(Buffer, static_cast<std::size_t>(Got));
                }
            }
        });
        const ProgramRun Ran = ProgramRun::Of(Program, {}, Terminal);
        ::close(Terminal);
        Ended = true;
        Reader.join();
        Run.ExitCode = Ran.ExitCode;
        Run.Out = Ran.Out;
        ::close(Master);
        return Run;
    }
};

constexpr const char* kEraseLine = "\r\033[K";
const std::string kErase = "\033[K";

// True where Terminal shows a rate of a few bytes a second, such as
// ", 4.0 B/s", at the end of a line it drew.
bool HasRateInBytes(const std::string& Terminal) {
    const std::string Unit = " B/s" + kErase;
    for (std::size_t At = Terminal.find(Unit); At != std::string::npos; At = Terminal.find(Unit, At + 1)) {
        const auto IsDigit = [&](std::size_t Index) { return std::isdigit(static_cast<unsigned char>(Terminal[Index])); };
        if (At >= 5 && Terminal.compare(At - 5, 2, ", ") == 0 && IsDigit(At - 3) && Terminal[At - 2] == '.' &&
            IsDigit(At - 1))
            return true;
    }
    return false;
}

// A run that lasts longer than a second: TEST.TXT a named pipe whose writer
// pauses for 1.5 s between the table's first rows and Tail.
PipeFeeder SlowTable(std::string Tail) {
    return PipeFeeder("TEST.TXT", "n\n1\n2\n", std::chrono::milliseconds(1500), std::move(Tail));
}

TEST_F(ProgressTerminal, LongRunShowsProgressOnATerminalAndErasesItBeforeTheReport) {
    const PipeFeeder Table = SlowTable("3\n");
    const TerminalRun Run = TerminalRun::Of(kTool);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Out, "DataCount=3\nFieldCount=1\n\nData[0][0]=1\nData[1][0]=2\nData[2][0]=3\n");
    EXPECT_EQ(Run.Terminal.rfind("\rrawdatafile-report: 0.0 MB read, ", 0), 0u) << Run.Terminal;
    // Some bytes in more than a second: a rate of a few bytes a second, not 0 MB/s.
    EXPECT_TRUE(HasRateInBytes(Run.Terminal)) << Run.Terminal;
    EXPECT_TRUE(Run.Terminal.ends_with(kEraseLine)) << Run.Terminal;
    EXPECT_EQ(Run.Terminal.find('\n'), std::string::npos) << Run.Terminal;
}

// The rows a terminal of Columns columns shows after Bytes, each without its
// trailing blanks, for the controls the tool writes there: a return, a line
// feed and the erasure to the end of the line. A line that reaches the last
// column wraps at once, as on a terminal without a deferred wrap.
std::vector<std::string> ScreenAfter(const std::string& Bytes, std::size_t Columns) {
    std::vector<std::string> Rows(1);
    std::size_t Column = 0;
    for (std::size_t Index = 0; Index < Bytes.size(); ++Index) {
        std::string& Row = Rows.back();
        if (Bytes.compare(Index, kErase.size(), kErase) == 0) {
            if (Row.size() > Column) Row.resize(Column);
            Index += kErase.size() - 1;
        } else if (Bytes[Index] == '\r') {
            Column = 0;
        } else if (Bytes[Index] == '\n') {
            Rows.emplace_back();
        } else {
            if (Row.size() <= Column) Row.resize(Column + 1, ' ');
            Row[Column] = Bytes[Index];
            if (++Column == Columns) {
                Column = 0;
                Rows.emplace_back();
            }
        }
    }
    for (std::string& Row : Rows) Row.erase(Row.find_last_not_of(' ') + 1);
    return Rows;
}

// The most characters Bytes writes on one line between returns and line feeds.
std::size_t WidestLine(const std::string& Bytes) {
    std::string Text = Bytes;
    for (std::size_t At; (At = Text.find(kErase)) != std::string::npos;) Text.erase(At, kErase.size());
    std::size_t Widest = 0;
    std::size_t Begin = 0;
    while (Begin <= Text.size()) {
        const std::size_t End = std::min(Text.find_first_of("\r\n", Begin), Text.size());
        Widest = std::max(Widest, End - Begin);
        Begin = End + 1;
    }
    return Widest;
}

// A table of 12 MB and more ahead of the pause, so that the line is longer
// than 40 characters in any of its forms led by the program's name.
PipeFeeder SlowLargeTable() {
    std::string Header = "f0";
    std::string Row = "1234567";
    for (int Field = 1; Field < 100; ++Field) {
        Header += ",f" + std::to_string(Field);
        Row += ",1234567";
    }
    std::string Head = Header + "\n";
    while (Head.size() < 12'000'000) Head += Row + "\n";
    return PipeFeeder("TEST.TXT", Head, std::chrono::milliseconds(1500), Row + "\n");
}

struct NarrowCase {
    unsigned short Columns;
    bool Shown;  // too narrow for the shortest form: no line
    friend void PrintTo(const NarrowCase& Case, std::ostream* Out) { *Out << Case.Columns << " columns"; }
};

class NarrowTerminal : public ProgressTerminal, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowTerminal, ProgressFitsAndLeavesNothingOnTheScreen) {
    const PipeFeeder Table = SlowLargeTable();
    const TerminalRun Run = TerminalRun::Of(kTool, GetParam().Columns);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Terminal.find(" MB") != std::string::npos, GetParam().Shown) << Run.Terminal;
    EXPECT_LT(WidestLine(Run.Terminal), GetParam().Columns) << Run.Terminal;
    for (const std::string& Row : ScreenAfter(Run.Terminal, GetParam().Columns)) EXPECT_EQ(Row, "") << Run.Terminal;
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowTerminal,
                         ::testing::Values(NarrowCase{40, true}, NarrowCase{20, true}, NarrowCase{5, false}),
                         [](const auto& Info) { return std::to_string(Info.param.Columns) + "Columns"; });

TEST_F(ProgressTerminal, ProgressIsErasedBeforeAMessage) {
    const PipeFeeder Table = SlowTable("x\n");
    const TerminalRun Run = TerminalRun::Of(kTool);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_TRUE(Run.Terminal.ends_with(std::string(kEraseLine) +
                                       "rawdatafile-report: 'x' is not a valid integer value (TEST.TXT, line 4)\r\n"))
        << Run.Terminal;
}

TEST_F(ProgressTerminal, NoProgressWhenStandardErrorIsNotATerminal) {
    const PipeFeeder Table = SlowTable("3\n");
    const ProgramRun Run = ProgramRun::Of(kTool);
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
}

}  // namespace
