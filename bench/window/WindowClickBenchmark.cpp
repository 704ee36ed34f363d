// rawdatafile-bench-window: a click on Button1, from the press until the list
// box is painted, for a table of a million rows, against the console tool
// converting and printing the same table; then the ratio of the two. Runs on
// Qt's offscreen platform in a temporary directory.

#include "../TableGenerator.h"
#include "Application.h"
#include "WorkingDirectory.h"
#include "fMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kRows = 1'000'000;

// TEST.TXT of kRows rows of Fields random values each, written when the
// field count changes.
void PrepareTable(int Fields) {
    static int Current = 0;
    if (Current == Fields) return;
    WorkingDirectory::Write("TEST.TXT", TableOfRows(TableLayout{Fields, ValueStyle::Random32}, kRows));
    Current = Fields;
}

// The console tool run to its end, its report written to a file.
bool RunConsoleTool() {
    const pid_t Child = ::fork();
    if (Child == 0) {
        const int Out = ::open("report.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (Out < 0 || ::dup2(Out, 1) < 0) ::_exit(126);
        ::execl(RAWDATAFILE_REPORT_PATH, RAWDATAFILE_REPORT_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

void BM_ConsoleTool(benchmark::State& State) {
    PrepareTable(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        if (!RunConsoleTool()) State.SkipWithError("rawdatafile-report failed");
    }
}

void BM_WindowClick(benchmark::State& State) {
    PrepareTable(static_cast<int>(State.range(0)));
    static int Argc = 1;
    static char Name[] = "rawdatafile-bench-window";
    static char* Argv[] = {Name, nullptr};
    TApplication App(Argc, Argv);
    App.Initialize();
    AnsiString Error;
    App.OnShowError = [&](const AnsiString&, const AnsiString& Message) { Error = Message; };
    App.CreateForm(Form1);
    Form1->show();
    for (auto _ : State) {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();  // the list view's delayed layout
        Form1->repaint();
    }
    if (!Error.empty()) State.SkipWithError(Error.c_str());
    if (Form1->ListBox1->model()->rowCount() != kRows + 3) State.SkipWithError("the report is incomplete");
    Form1 = nullptr;
}

BENCHMARK(BM_ConsoleTool)->Arg(1)->Arg(10)->ArgName("fields")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowClick)->Arg(1)->Arg(10)->ArgName("fields")->Unit(benchmark::kMillisecond)->UseRealTime();

// The console output, then for each table the window's time over the tool's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& Each : Runs) {
            if (Each.run_type != Run::RT_Iteration || Each.error_occurred) continue;
            const std::string Name = Each.benchmark_name();
            const std::string Table = Name.substr(Name.find('/'));
            (Name.starts_with("BM_WindowClick") ? FWindow : FConsole)[Table] = Each.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(Runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [Table, Window] : FWindow) {
            const auto Console = FConsole.find(Table);
            if (Console == FConsole.end()) continue;
            std::printf("window click / console tool %s: %.2f\n", Table.c_str(), Window / Console->second);
        }
    }

private:
    std::map<std::string, double> FWindow;
    std::map<std::string, double> FConsole;
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    const WorkingDirectory Dir;
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
