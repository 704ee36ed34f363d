#include "ChunkSource.h"

#include "FileStream.h"
#include "TableLines.h"

#include <algorithm>
#include <cstring>

namespace {
// How far past a chunk's nominal end the next line break is looked for at a time.
constexpr std::int64_t kProbeBytes = 4096;
}  // namespace

ChunkSource::ChunkSource(TFileStream& Input, std::size_t ChunkBytes)
    : FInput(Input), FChunkBytes(ChunkBytes), FCarry(new char[ChunkBytes]),
      FRegularFile(Input.IsRegularFile()) {}

bool ChunkSource::Next(InputChunk& Chunk, bool EndAtLineBreak) {
    Chunk.PlannedAt = -1;
    Chunk.Error = nullptr;
    if (EndAtLineBreak && FRegularFile && FCarryLength == 0) return NextPlanned(Chunk);
    return NextInOrder(Chunk, EndAtLineBreak);
}

// From where the reading in order stopped, each chunk ends just after the first
// line end past its nominal end, unless that lies beyond the chunk's
// capacity; a CR takes the LF after it along where the same probe holds it. The
// input ends where a read comes back short, whatever size the file claims:
// some file systems say 0 for files that hold bytes.
bool ChunkSource::NextPlanned(InputChunk& Chunk) {
    if (FPlannedTo < 0) FPlannedTo = FInput.Position();
    if (FPlannedPastEnd) return false;
    const std::int64_t Start = FPlannedTo;
    const std::int64_t Limit = Start + static_cast<std::int64_t>(Capacity());
    const std::int64_t NominalEnd = Start + static_cast<std::int64_t>(FChunkBytes);
    std::int64_t End = NominalEnd;
    bool AtLineBreak = false;
    bool AfterCR = false;
    char Probe[kProbeBytes];
    for (std::int64_t Want; (Want = std::min<std::int64_t>(kProbeBytes, Limit - End)) > 0;) {
        const std::int64_t Got = FInput.ReadAt(End, Probe, Want);
        const char* ProbeEnd = Probe + Got;
        const char* LineEnd = std::find_if(static_cast<const char*>(Probe), ProbeEnd, TableLines::IsLineEnd);
        if (LineEnd != ProbeEnd) {
            const char* After = LineEnd + 1;
            if (*LineEnd == '\r' && After != ProbeEnd && *After == '\n') ++After;
            End += After - Probe;
            AtLineBreak = true;
            AfterCR = After[-1] == '\r';
            break;
        }
        // The input may end before the chunk begins: then no worker starts for it.
        if (Got == 0 && End == NominalEnd && IsEmptyAt(Start)) {
            FPlannedPastEnd = true;
            return false;
        }
        End += Got;
        if (Got < Want) {
            FPlannedPastEnd = true;
            break;
        }
    }
    // Fill reads what the file holds of it, which may be less.
    Chunk.PlannedAt = Start;
    Chunk.Length = static_cast<std::size_t>(End - Start);
    Chunk.AtLineStart = FNextAtLineStart;
    Chunk.AfterCR = FNextAfterCR;
    FNextAtLineStart = AtLineBreak;
    FNextAfterCR = AfterCR;
    FPlannedTo = End;
    return true;
}

// Whether the input ends at Offset.
bool ChunkSource::IsEmptyAt(std::int64_t Offset) const {
    char Byte;
    return FInput.ReadAt(Offset, &Byte, 1) == 0;
}

void ChunkSource::Fill(InputChunk& Chunk) const {
    if (Chunk.PlannedAt < 0) return;
    try {
        // Fewer bytes where the input ends inside the chunk.
        Chunk.Length = static_cast<std::size_t>(
            FInput.ReadAt(Chunk.PlannedAt, Chunk.Bytes.get(), static_cast<std::int64_t>(Chunk.Length)));
    } catch (...) {
        Chunk.Error = std::current_exception();
    }
    Chunk.PlannedAt = -1;
}

bool ChunkSource::NextInOrder(InputChunk& Chunk, bool EndAtLineBreak) {
    char* Bytes = Chunk.Bytes.get();
    std::memcpy(Bytes, FCarry.get(), FCarryLength);
    const auto Got = static_cast<std::size_t>(FInput.Read(Bytes + FCarryLength,
                                                          static_cast<std::int64_t>(FChunkBytes)));
    const std::size_t Total = FCarryLength + Got;
    Chunk.AtLineStart = FNextAtLineStart;
    Chunk.AfterCR = FNextAfterCR;
    Chunk.Length = Total;
    FCarryLength = 0;
    FNextAtLineStart = false;
    FNextAfterCR = false;
    if (Total == 0) return false;
    if (!EndAtLineBreak || Got == 0) return true;

    // After the last line end, the same boundary as for a planned chunk.
    const char* Last = Bytes + Total;
    const std::reverse_iterator<const char*> From(Last), To(Bytes);
    const auto Break = std::find_if(From, To, TableLines::IsLineEnd);
    if (Break == To) return true;
    const char* Split = Break.base();
    const auto Rest = static_cast<std::size_t>(Last - Split);
    if (Rest > FChunkBytes) return true;
    std::memcpy(FCarry.get(), Split, Rest);
    FCarryLength = Rest;
    FNextAtLineStart = true;
    FNextAfterCR = *Break == '\r';
    Chunk.Length = Total - Rest;
    return true;
}
