#include "TableConversion.h"

#include "CellBuffer.h"
#include "ChunkAhead.h"
#include "ChunkSource.h"
#include "ConversionPaths.h"
#include "ConversionSettings.h"
#include "FileStream.h"
#include "InOrderPool.h"
#include "ScratchFile.h"
#include "ScratchWriter.h"
#include "SequentialTable.h"
#include "WorkProgress.h"

namespace {

// One conversion: the table read in sequence, but for the chunks of its body
// that worker threads read and converted ahead, whose results stand where the
// table is between tokens at their start. The cells are written beside the
// workers' parsing.
class TableConversion {
public:
    TableConversion(TFileStream& Input, ScratchFile& Scratch, const AnsiString& InputName,
                    const ConversionSettings& Settings)
        : FInputName(InputName), FSettings(Settings), FReader(ReaderFor(Settings.Path)),
          FChunks(Input, Settings.ChunkBytes),
          FWriter(Scratch, ScratchLayout::kCellSize * (FChunks.Capacity() + 1)),
          FInputSize(Input.IsRegularFile() ? Input.Size() : -1), FTable(FWriter.Front(), InputName, FReader) {}

    TableShape Convert() {
        try {
            ConvertAll();
        } catch (...) {  // keep every value read before the error
            FWriter.Finish();
            throw;
        }
        FWriter.Finish();

        TableShape Shape;
        Shape.DataCount = FTable.DataCount();
        Shape.FieldCount = FTable.FieldCount();
        Shape.Path = PathOf(FReader);
        return Shape;
    }

private:
    void ConvertAll() {
        // A chunk for every worker, those queued while this thread is woken,
        // and a few more that it refills each time it is. A chunk's turn is
        // short, since its cells go to the writer whole, so more would only
        // take memory and leave the buffers cold. All are made before the
        // workers' threads take their share of memory.
        constexpr std::size_t kRefilledAtOnce = 4;
        InOrderPool<ChunkAhead> Chunks(
            FSettings.Threads,
            FSettings.Threads + WorkerPool<ChunkAhead>::kQueuedWhenOwnerWakes + kRefilledAtOnce,
            [this](ChunkAhead& Chunk) {
                FChunks.Fill(Chunk.Input);
                if (!Chunk.Input.Error) Chunk.Convert(FInputName, FReader);
            },
            FChunks.Capacity());
        const auto TakeTurn = [this](ChunkAhead& Chunk) { Merge(Chunk); };

        for (;;) {
            ChunkAhead& Chunk = Chunks.Free(TakeTurn);
            if (!FChunks.Next(Chunk.Input, FTable.InBody())) break;
            if (!FTable.InBody()) {  // the header's chunk stays free
                CountRead(Chunk.Input);
                FeedInSequence(Chunk.Input);
                FTable.CheckCounts();
                continue;
            }
            // With one worker the reading is better done here, beside its parsing.
            if (FSettings.Threads == 1) FChunks.Fill(Chunk.Input);
            Chunks.Submit(Chunk);
            Chunks.TakeFinished(TakeTurn);
        }
        Chunks.TakeAll(TakeTurn);
        FWriter.MakeRoom(ScratchLayout::kCellSize);  // a token left open
        FTable.Finish();
    }

    void Merge(ChunkAhead& Chunk) {
        if (Chunk.Input.Error) std::rethrow_exception(Chunk.Input.Error);
        if (Chunk.Input.Length == 0) return;
        CountRead(Chunk.Input);
        if (Chunk.End && FTable.IsBetweenTokens()) {
            FWriter.HandOver(Chunk.Cells);
            FTable.ContinueAfter(*Chunk.End, Chunk.Input.Bytes[Chunk.Input.Length - 1]);
        } else {
            FeedInSequence(Chunk.Input);
        }
        FTable.CheckCounts();
    }

    // Once a chunk, in input order, with the bytes it really holds: a watcher
    // may show them, or stop the conversion here.
    void CountRead(const InputChunk& Chunk) {
        FBytesRead += static_cast<std::int64_t>(Chunk.Length);
        TellProgress(FBytesRead, FInputSize);
    }

    void FeedInSequence(const InputChunk& Chunk) {
        // A byte fed starts at most one cell, and a token left open by the piece
        // before may end here.
        FWriter.MakeRoom(ScratchLayout::kCellSize * (Chunk.Length + 1));
        FTable.Feed(Chunk.Bytes.get(), Chunk.Bytes.get() + Chunk.Length);
    }

    const AnsiString& FInputName;
    const ConversionSettings FSettings;
    const FastReader FReader;
    ChunkSource FChunks;
    ScratchWriter FWriter;
    const std::int64_t FInputSize;  // -1 when not known, as for a pipe
    std::int64_t FBytesRead = 0;
    SequentialTable FTable;
};

}  // namespace

TableShape ConvertTable(TFileStream& Input, ScratchFile& Scratch, const AnsiString& InputName,
                        const ConversionSettings& Settings) {
    return TableConversion(Input, Scratch, InputName, Settings).Convert();
}
