/*
 * Turns a converted table into report text, with the reading and formatting spread over worker
 * threads. The loop cuts the rows into runs of at most 8192 and submits each in a reusable chunk;
 * Format fills the chunk's text, and Write passes it to the sink when its turn comes. Errors
 * travel inside the chunk, so that the text before a failed run is delivered first.
 */
#include "Report.h"

#include "ChunksInOrder.h"
#include "ConversionSettings.h"
#include "ReportLines.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {

constexpr std::int32_t kRowsPerChunk = 8192;

// The lines of a run of rows, formatted on a worker.
struct ReportChunk {
    void Format(const TRawDataFile& Data, ValueTexts::Writer WriteTexts) {
        try {
            Data.ReadColumn(0, FirstRow, Rows, Cells.get());
            char* End = ReportLines::WriteRowLines(FirstRow, Cells.get(), Rows, Text.get(), WriteTexts);
            Length = static_cast<std::size_t>(End - Text.get());
        } catch (...) {
            // An exception that left a thread's function would end the program, so it is kept
            // until Write rethrows it.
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
    // Rounded up without adding to the count first, which could overflow near the 32-bit maximum:
    // 20000 rows give 2 + 1 = 3 chunks, the last of 3616 rows.
    const std::int32_t Chunks = Data.DataCount() / kRowsPerChunk + (Data.DataCount() % kRowsPerChunk != 0);
    if (Chunks == 0) return;
    const ConversionSettings Settings = ConversionSettings::FromEnvironment();
    // A small report is done here, without threads.
    const unsigned Threads = Chunks > 1 ? Settings.Threads : 0;
    const ValueTexts::Writer WriteTexts = ValueTexts::For(Settings.Path);

    // Two chunks for each worker, so that workers do not wait while chunks
    // they finished wait their turn, and two for the caller's side.
    ChunksInOrder<ReportChunk> Runs(Threads, OwnerWait::Sleeping,
                                    static_cast<std::size_t>(std::min<std::int64_t>(Chunks, 2 * Threads + 2)),
                                    [&Data, WriteTexts](ReportChunk& Chunk) { Chunk.Format(Data, WriteTexts); });
    const auto Write = [&Sink](ReportChunk& Chunk) {
        if (Chunk.Error) std::rethrow_exception(Chunk.Error);
        Sink(std::string_view(Chunk.Text.get(), Chunk.Length));
    };
    for (std::int32_t FirstRow = 0; FirstRow < Data.DataCount();) {
        ReportChunk& Chunk = Runs.Free(Write);
        Chunk.FirstRow = FirstRow;
        Chunk.Rows = std::min(kRowsPerChunk, Data.DataCount() - FirstRow);
        FirstRow += Chunk.Rows;
        Runs.Submit(Chunk);
    }
    // Chunks submitted but not yet written hold the report's tail.
    Runs.TakeAll(Write);
}
