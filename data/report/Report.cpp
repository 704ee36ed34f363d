#include "Report.h"

#include "InOrderPool.h"
#include "OutOfMemory.h"
#include "ReportLines.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {

constexpr std::int32_t kRowsPerRun = 8192;

// The lines of a run of rows, formatted on a worker.
struct ReportRun {
    void Format(const TRawDataFile& Data, ValueTexts::Writer WriteTexts) {
        try {
            Data.ReadColumn(0, FirstRow, Rows, Cells.get());
            char* End = ReportLines::WriteRowLines(FirstRow, Cells.get(), Rows, Text.get(), WriteTexts);
            Length = static_cast<std::size_t>(End - Text.get());
        } catch (...) {
            Error = std::current_exception();
        }
    }

    std::int32_t FirstRow = 0;
    std::int32_t Rows = 0;
    std::unique_ptr<std::int32_t[]> Cells = std::make_unique<std::int32_t[]>(kRowsPerRun);
    std::unique_ptr<char[]> Text = std::make_unique<char[]>(kRowsPerRun * ReportLines::kMaxRowLine);
    std::size_t Length = 0;
    std::exception_ptr Error;
    std::atomic<bool> Done{false};
};

// The report's head, then its rows in runs.
void WriteRuns(const TRawDataFile& Data, unsigned Threads, const std::function<void(std::string_view Text)>& Sink) {
    Sink(ReportLines::Head(Data.DataCount(), Data.FieldCount()));
    const std::int32_t RunCount = Data.DataCount() / kRowsPerRun + (Data.DataCount() % kRowsPerRun != 0);
    if (RunCount == 0) return;
    // A small report is done here, without threads.
    const unsigned Workers = RunCount > 1 ? Threads : 0;
    const ValueTexts::Writer WriteTexts = ValueTexts::Fastest();

    // Two runs for each worker, so that workers do not wait while runs they
    // finished wait their turn, and two for the caller's side.
    InOrderPool<ReportRun> Runs(Workers,
                                static_cast<std::size_t>(std::min<std::int64_t>(RunCount, 2 * Workers + 2)),
                                [&Data, WriteTexts](ReportRun& Run) { Run.Format(Data, WriteTexts); });
    const auto Write = [&Sink](ReportRun& Run) {
        if (Run.Error) std::rethrow_exception(Run.Error);
        Sink(std::string_view(Run.Text.get(), Run.Length));
    };
    for (std::int32_t FirstRow = 0; FirstRow < Data.DataCount();) {
        ReportRun& Run = Runs.Free(Write);
        Run.FirstRow = FirstRow;
        Run.Rows = std::min(kRowsPerRun, Data.DataCount() - FirstRow);
        FirstRow += Run.Rows;
        Runs.Submit(Run);
    }
    Runs.TakeAll(Write);
}

}  // namespace

void WriteReport(const TRawDataFile& Data, unsigned Threads,
                 const std::function<void(std::string_view Text)>& Sink) {
    NamingOutOfMemory("writing the report", [&] { WriteRuns(Data, Threads, Sink); });
}
