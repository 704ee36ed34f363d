// rawdatafile-bench-window: a click on Button1, from the press until the list
// box is painted, against the console tool converting and printing the same
// table into a file and into /dev/null; the list's memory; a type-ahead key in the list. Runs on Qt's
// offscreen platform in a temporary directory.

#include "../TableGenerator.h"
#include "Application.h"
#include "WorkingDirectory.h"
#include "fMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kManyRows = 20'000'000;

// Makes the directory of a table of Rows rows of Fields random values each
// the current one, writing its TEST.TXT the first time.
void EnterTable(std::int64_t Fields, std::int64_t Rows) {
    const std::filesystem::path Directory = "table-" + std::to_string(Fields) + "x" + std::to_string(Rows);
    if (std::filesystem::create_directory(Directory)) {
        WorkingDirectory::Write(Directory / "TEST.TXT",
                                TableOfRows(TableLayout{static_cast<int>(Fields), ValueStyle::Random32}, Rows));
        ::malloc_trim(0);
    }
    std::filesystem::current_path(Directory);
}

// Back to the directory that holds the tables when it goes.
class TableDirectory {
public:
    TableDirectory(std::int64_t Fields, std::int64_t Rows) : FHome(std::filesystem::current_path()) {
        EnterTable(Fields, Rows);
    }
    ~TableDirectory() { std::filesystem::current_path(FHome); }
    TableDirectory(const TableDirectory&) = delete;
    TableDirectory& operator=(const TableDirectory&) = delete;

private:
    std::filesystem::path FHome;
};

// The process's resident memory.
double ResidentMiB() {
    std::ifstream Statm("/proc/self/statm");
    long Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return static_cast<double>(Resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Waits for every process that earlier runs left behind (made this one's
// children by main), such as the one that frees an earlier TEMP.DAT, so
// that no run's freeing lands in the time of the next.
void WaitForLeftWork() {
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
}

// WaitForLeftWork, outside the timing.
void WaitForLeftWork(benchmark::State& State) {
    State.PauseTiming();
    WaitForLeftWork();
    State.ResumeTiming();
}

// The console tool run to its end, its report written to the file Output.
bool RunConsoleTool(const char* Output) {
    const pid_t Child = ::fork();
    if (Child == 0) {
        const int Out = ::open(Output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (Out < 0 || ::dup2(Out, 1) < 0) ::_exit(126);
        ::execl(RAWDATAFILE_REPORT_PATH, RAWDATAFILE_REPORT_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// The application object with the main form shown; errors are kept.
class Window {
public:
    Window() {
        App.Initialize();
        App.OnShowError = [this](const AnsiString&, const AnsiString& Message) { Error = Message; };
        App.CreateForm(Form1);
        Form1->show();
        QCoreApplication::processEvents();
    }
    ~Window() { Form1 = nullptr; }

    // A click as the user makes it, until the list is painted.
    static void Click() {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();  // the list view's delayed layout
        Form1->repaint();
    }

    static int ListedRows() { return Form1->ListBox1->model()->rowCount(); }

    AnsiString Error;

private:
    inline static int Argc = 1;
    inline static char Name[] = "rawdatafile-bench-window";
    inline static char* Argv[] = {Name, nullptr};
    TApplication App{Argc, Argv};
};

void CheckReport(benchmark::State& State, const Window& Shown, std::int64_t Rows) {
    if (!Shown.Error.empty()) State.SkipWithError(Shown.Error.c_str());
    else if (Window::ListedRows() != Rows + 3) State.SkipWithError("the report is incomplete");
}

void ConsoleTool(benchmark::State& State, const char* Output) {
    const TableDirectory Table(State.range(0), State.range(1));
    for (auto _ : State) {
        WaitForLeftWork(State);
        if (!RunConsoleTool(Output)) State.SkipWithError("rawdatafile-report failed");
    }
}

// The report written to a file, as a user keeps it.
void BM_ConsoleTool(benchmark::State& State) { ConsoleTool(State, "report.txt"); }

// The report thrown away: the conversion and the formatting without the
// page cache's cost of taking the text.
void BM_ConsoleToolToNull(benchmark::State& State) { ConsoleTool(State, "/dev/null"); }

// The first click of a new window, whose list has never held a report.
void BM_WindowFirstClick(benchmark::State& State) {
    const TableDirectory Table(State.range(0), State.range(1));
    for (auto _ : State) {
        State.PauseTiming();
        auto Shown = std::make_unique<Window>();
        WaitForLeftWork();
        State.ResumeTiming();
        Window::Click();
        State.PauseTiming();
        CheckReport(State, *Shown, State.range(1));
        Shown.reset();
        State.ResumeTiming();
    }
}

// A click on a window whose list holds the report of the same table.
void BM_WindowRepeatClick(benchmark::State& State) {
    const TableDirectory Table(State.range(0), State.range(1));
    Window Shown;
    Window::Click();
    for (auto _ : State) {
        WaitForLeftWork(State);
        Window::Click();
    }
    CheckReport(State, Shown, State.range(1));
}

// The process's memory idle, after a click on the large table and after a
// click on the worked example; what the list costs per row of the report.
void BM_ListMemory(benchmark::State& State) {
    const std::int64_t Rows = State.range(1);
    { const TableDirectory Warm(State.range(0), Rows); }
    { const TableDirectory Warm(3, 2); }
    Window Shown;
    for (auto _ : State) {
        const double Idle = ResidentMiB();
        {
            const TableDirectory Table(State.range(0), Rows);
            Window::Click();
            CheckReport(State, Shown, Rows);
        }
        const double Full = ResidentMiB();
        {
            const TableDirectory Small(3, 2);
            Window::Click();
        }
        const double AfterSmall = ResidentMiB();
        State.counters["idle_MiB"] = Idle;
        State.counters["full_MiB"] = Full;
        State.counters["bytes_per_row"] = (Full - Idle) * 1024 * 1024 / static_cast<double>(Rows + 3);
        State.counters["small_over_idle_MiB"] = AfterSmall - Idle;
    }
}

// One type-ahead search in the list of the large table's report, from its
// first row: "x" matches no line, "D" the next one, "Data[19999999" one
// near the end; "xyz" is three keys typed quickly.
void BM_TypeAhead(benchmark::State& State, const char* Keys) {
    const TableDirectory Table(1, kManyRows);
    Window Shown;
    Window::Click();
    CheckReport(State, Shown, kManyRows);
    QListView* List = Form1->ListBox1;
    List->setFocus();
    for (auto _ : State) {
        State.PauseTiming();
        List->setCurrentIndex(List->model()->index(0, 0));
        QTest::qWait(QApplication::keyboardInputInterval() + 10);  // a new search, not a continued one
        State.ResumeTiming();
        QTest::keyClicks(List, Keys);
    }
}

void ClickArguments(benchmark::internal::Benchmark* Bench) {
    Bench->ArgNames({"fields", "rows"})->Args({1, 1'000'000})->Args({10, 1'000'000})->Args({1, kManyRows});
    Bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ListMemory)->ArgNames({"fields", "rows"})->Args({1, kManyRows})->Iterations(1);
BENCHMARK(BM_ConsoleTool)->Apply(ClickArguments);
BENCHMARK(BM_ConsoleToolToNull)->Apply(ClickArguments);
BENCHMARK(BM_WindowFirstClick)->Apply(ClickArguments);
BENCHMARK(BM_WindowRepeatClick)->Apply(ClickArguments);
BENCHMARK_CAPTURE(BM_TypeAhead, x, "x")->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TypeAhead, D, "D")->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TypeAhead, row_near_the_end, "Data[19999999")->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TypeAhead, xyz, "xyz")->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console output, then for each table each click's time over the tool's,
// writing to a file and to /dev/null.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& Each : Runs) {
            if (Each.run_type != Run::RT_Iteration || Each.error_occurred) continue;
            const std::string Name = Each.benchmark_name();
            const std::string Method = Name.substr(0, Name.find('/'));
            const std::string Table = Name.substr(Name.find('/'));
            FTimes[Method][Table] = Each.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(Runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* Console : {"BM_ConsoleTool", "BM_ConsoleToolToNull"}) {
            const auto& ToolTimes = FTimes[Console];
            for (const char* Click : {"BM_WindowFirstClick", "BM_WindowRepeatClick"}) {
                for (const auto& [Table, Window] : FTimes[Click]) {
                    const auto Tool = ToolTimes.find(Table);
                    if (Tool == ToolTimes.end()) continue;
                    std::printf("%s / %s %s: %.2f\n", Click + 3, Console + 3, Table.c_str(), Window / Tool->second);
                }
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> FTimes;
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);  // for WaitForLeftWork
    benchmark::Initialize(&argc, argv);
    const WorkingDirectory Dir;
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
