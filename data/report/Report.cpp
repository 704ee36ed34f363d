#include "Report.h"

#include "InOrderPool.h"
#include "OutOfMemory.h"
#include "ReportLines.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {

constexpr std::int32_t kRowsPerBatch = 8192;

// The lines of a batch of rows, formatted on a worker.
struct RowBatch {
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
    std::unique_ptr<std::int32_t[]> Cells = std::make_unique<std::int32_t[]>(kRowsPerBatch);
    std::unique_ptr<char[]> Text = std::make_unique<char[]>(kRowsPerBatch * ReportLines::kMaxRowLine);
    std::size_t Length = 0;
    std::exception_ptr Error;
    std::atomic<bool> Done{false};
};

// The report's head, then its rows in batches.
void WriteBatches(const TRawDataFile& Data, unsigned Threads, const std::function<void(std::string_view Text)>& Sink) {
    Sink(ReportLines::Head(Data.DataCount(), Data.FieldCount()));
    const std::int32_t BatchCount = Data.DataCount() / kRowsPerBatch + (Data.DataCount() % kRowsPerBatch != 0);
    if (BatchCount == 0) return;
    // A small report is done here, without threads.
    const unsigned Workers = BatchCount > 1 ? Threads : 0;
    const ValueTexts::Writer WriteTexts = ValueTexts::Fastest();

    // Two batches for each worker, so that workers do not wait while batches
    // they finished wait their turn, and two for the caller's side.
    InOrderPool<RowBatch> Batches(Workers,
                                  static_cast<std::size_t>(std::min<std::int64_t>(BatchCount, 2 * Workers + 2)),
                                  [&Data, WriteTexts](RowBatch& Batch) { Batch.Format(Data, WriteTexts); });
    const auto Write = [&Sink](RowBatch& Batch) {
        if (Batch.Error) std::rethrow_exception(Batch.Error);
        Sink(std::string_view(Batch.Text.get(), Batch.Length));
    };
    for (std::int32_t FirstRow = 0; FirstRow < Data.DataCount();) {
        RowBatch& Batch = Batches.Free(Write);
        Batch.FirstRow = FirstRow;
        Batch.Rows = std::min(kRowsPerBatch, Data.DataCount() - FirstRow);
        FirstRow += Batch.Rows;
        Batches.Submit(Batch);
    }
    Batches.TakeAll(Write);
}

}  // namespace

void WriteReport(const TRawDataFile& Data, unsigned Threads,
                 const std::function<void(std::string_view Text)>& Sink) {
    NamingOutOfMemory("writing the report", [&] { WriteBatches(Data, Threads, Sink); });
}
