#include "Report.h"

#include "ChunkWorkers.h"
#include "ConversionSettings.h"
#include "ReportLines.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <list>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kRowsPerChunk = 4096;

// The lines of a run of rows, formatted on a worker.
struct ReportChunk {
    void Format(const TRawDataFile& Data) {
        try {
            Data.ReadColumn(0, FirstRow, Rows, Cells.get());
            char* End = ReportLines::WriteRowLines(FirstRow, Cells.get(), Rows, Text.get());
            Length = static_cast<std::size_t>(End - Text.get());
        } catch (...) {
            Error = std::current_exception();
        }
    }

    std::int32_t FirstRow = 0;
    std::int32_t Rows = 0;
    std::unique_ptr<std::int32_t[]> Cells = std::make_unique<std::int32_t[]>(kRowsPerChunk);
    std::unique_ptr<char[]> Text = std::make_unique<char[]>(kRowsPerChunk * ReportLines::kMaxRowLine);
    std::size_t Length = 0;
    std::exception_ptr Error;
    std::atomic<bool> Done{false};
};

}  // namespace

void WriteReport(const TRawDataFile& Data, const std::function<void(std::string_view Text)>& Sink) {
    Sink(ReportLines::Head(Data.DataCount(), Data.FieldCount()));
    const std::int32_t Chunks = Data.DataCount() / kRowsPerChunk + (Data.DataCount() % kRowsPerChunk != 0);
    if (Chunks == 0) return;
    // A small report is done here, without threads.
    const unsigned Threads = Chunks > 1 ? ConversionSettings::FromEnvironment().Threads : 0;

    // Chunks waiting their turn, in row order, and chunks free for reuse: two
    // for each worker, so that workers do not wait while chunks they finished
    // wait their turn, and two for the caller's side.
    std::list<ReportChunk> Pool(std::min<std::int64_t>(Chunks, 2 * Threads + 2));
    std::deque<ReportChunk*> Pending;
    std::vector<ReportChunk*> Free;
    for (ReportChunk& Chunk : Pool) Free.push_back(&Chunk);
    // Declared after the chunks, so that its threads stop before the chunks go.
    ChunkWorkers<ReportChunk> Workers(Threads, [&Data](ReportChunk& Chunk) { Chunk.Format(Data); });
    const auto TakeTurn = [&] {
        ReportChunk& Chunk = *Pending.front();
        Pending.pop_front();
        Workers.WaitFor(Chunk);
        if (Chunk.Error) std::rethrow_exception(Chunk.Error);
        Sink(std::string_view(Chunk.Text.get(), Chunk.Length));
        Free.push_back(&Chunk);
    };
    for (std::int32_t FirstRow = 0; FirstRow < Data.DataCount();) {
        if (Free.empty()) TakeTurn();
        ReportChunk& Chunk = *Free.back();
        Free.pop_back();
        Chunk.FirstRow = FirstRow;
        Chunk.Rows = std::min(kRowsPerChunk, Data.DataCount() - FirstRow);
        FirstRow += Chunk.Rows;
        Workers.Submit(Chunk);
        Pending.push_back(&Chunk);
    }
    while (!Pending.empty()) TakeTurn();
}
