#include "TableConversion.h"

#include "CellBuffer.h"
#include "ChunkAhead.h"
#include "ChunkSource.h"
#include "ConversionErrors.h"
#include "ConversionPaths.h"
#include "ConversionSettings.h"
#include "Exceptions.h"
#include "FieldCounter.h"
#include "FileStream.h"
#include "ScratchFile.h"
#include "InOrderPool.h"
#include "ScratchWriter.h"
#include "TableLines.h"
#include "ValueTokenizer.h"
#include "WorkProgress.h"

#include <limits>
#include <optional>

namespace {

std::int32_t CheckedCount(std::int64_t Count, AnsiString (*Error)(std::string_view),
                          const AnsiString& InputName) {
    if (Count > std::numeric_limits<std::int32_t>::max()) throw EConvertError(Error(InputName));
    return static_cast<std::int32_t>(Count);
}

// One conversion: the header, then the body in input order, from chunks that
// worker threads read and converted ahead, or in sequence where a chunk's
// result cannot stand. The cells are written beside the workers' parsing.
class TableConversion {
public:
    TableConversion(TFileStream& Input, ScratchFile& Scratch, const AnsiString& InputName,
                    const ConversionSettings& Settings)
        : FInputName(InputName), FSettings(Settings), FReader(ReaderFor(Settings.Path)),
          FChunks(Input, Settings.ChunkBytes),
          FWriter(Scratch, ScratchLayout::kCellSize * (FChunks.Capacity() + 1)),
          FInputSize(Input.IsRegularFile() ? Input.Size() : -1) {}

    TableShape Convert() {
        try {
            ConvertAll();
        } catch (...) {  // keep every value read before the error
            FWriter.Finish();
            throw;
        }
        FWriter.Finish();

        // Without a line end after the header there is no body, and no row.
        const std::int64_t Rows = FBody ? TableLines::Rows(FBody->Line(), FLastByte) : 0;
        TableShape Shape;
        Shape.DataCount = CheckedCount(Rows, ConversionErrors::TooManyRows, FInputName);
        Shape.FieldCount = CheckedCount(FHeader.Count(), ConversionErrors::TooManyFields, FInputName);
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
            if (!FChunks.Next(Chunk.Input, FBody.has_value())) break;
            if (!FBody) {  // the header's chunk stays free
                CountRead(Chunk.Input);
                FLastByte = Chunk.Input.Bytes[Chunk.Input.Length - 1];
                ReadHeader(Chunk.Input);
                CheckCounts();
                continue;
            }
            // With one worker the reading is better done here, beside its parsing.
            if (FSettings.Threads == 1) FChunks.Fill(Chunk.Input);
            Chunks.Submit(Chunk);
            Chunks.TakeFinished(TakeTurn);
        }
        Chunks.TakeAll(TakeTurn);
        if (FBody) {
            FWriter.MakeRoom(ScratchLayout::kCellSize);  // a token left open
            FBody->Finish();
        }
    }

    // Counts the header's fields up to its line end; what follows starts the body.
    void ReadHeader(const InputChunk& Chunk) {
        const char* First = Chunk.Bytes.get();
        const char* Last = First + Chunk.Length;
        const char* End = TableLines::HeaderEnd(First, Last);
        FHeader.Feed(First, End);
        if (End == Last) return;
        FBody.emplace(FWriter.Front(), FInputName, TableLines::kBodyLine, *End == '\r', FReader);
        FeedInSequence(End + 1, Last);
    }

    void Merge(ChunkAhead& Chunk) {
        if (Chunk.Input.Error) std::rethrow_exception(Chunk.Input.Error);
        if (Chunk.Input.Length == 0) return;
        CountRead(Chunk.Input);
        FLastByte = Chunk.Input.Bytes[Chunk.Input.Length - 1];
        if (Chunk.End && FBody->IsBetweenTokens()) {
            FWriter.HandOver(Chunk.Cells);
            FBody->ContinueAfter(*Chunk.End);
        } else {
            FeedInSequence(Chunk.Input.Bytes.get(), Chunk.Input.Bytes.get() + Chunk.Input.Length);
        }
        CheckCounts();
    }

    // Once a chunk, in input order, with the bytes it really holds: a watcher
    // may show them, or stop the conversion here.
    void CountRead(const InputChunk& Chunk) {
        FBytesRead += static_cast<std::int64_t>(Chunk.Length);
        TellProgress(FBytesRead, FInputSize);
    }

    // Either count past its limit ends the conversion as soon as it is read,
    // so that endless input does not fill the disk first.
    void CheckCounts() const {
        if (FBody) CheckedCount(TableLines::RowsBegun(FBody->Line()), ConversionErrors::TooManyRows, FInputName);
        CheckedCount(FHeader.Count(), ConversionErrors::TooManyFields, FInputName);
    }

    void FeedInSequence(const char* First, const char* Last) {
        // A byte fed starts at most one cell, and a token left open by the piece
        // before may end here.
        FWriter.MakeRoom(static_cast<std::size_t>(ScratchLayout::kCellSize * (Last - First + 1)));
        FBody->Feed(First, Last);
    }

    const AnsiString& FInputName;
    const ConversionSettings FSettings;
    const FastReader FReader;
    ChunkSource FChunks;
    ScratchWriter FWriter;
    const std::int64_t FInputSize;  // -1 when not known, as for a pipe
    std::int64_t FBytesRead = 0;
    FieldCounter FHeader;
    std::optional<ValueTokenizer> FBody;  // set once the header's line end is read
    char FLastByte = 0;
};

}  // namespace

TableShape ConvertTable(TFileStream& Input, ScratchFile& Scratch, const AnsiString& InputName,
                        const ConversionSettings& Settings) {
    return TableConversion(Input, Scratch, InputName, Settings).Convert();
}
