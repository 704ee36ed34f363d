#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

class TFileStream;

// A chunk of the input table: its bytes, whether it begins a line, and
// whether the byte before it is a CR (a LF first then ends that line). A
// chunk of a regular file may be planned only, its bytes still to be read
// by Fill, on whichever thread converts it.
struct InputChunk {
    explicit InputChunk(std::size_t Capacity) : Bytes(new char[Capacity]) {}

    std::unique_ptr<char[]> Bytes;
    std::size_t Length = 0;
    bool AtLineStart = false;
    bool AfterCR = false;
    std::int64_t PlannedAt = -1;  // where Fill reads the bytes from; -1 once read
    std::exception_ptr Error;     // what Fill met, raised when the chunk's turn comes
};

// Reads the input in chunks of about ChunkBytes. When asked to, it ends a
// chunk just after a line end (a CR LF pair whole where it can), so that
// chunks can be converted apart from each other. A regular file is then only looked at near each chunk's
// end, and its chunks are read by Fill; other input is read here, in order.
class ChunkSource {
public:
    ChunkSource(TFileStream& Input, std::size_t ChunkBytes);

    // What a chunk's buffer must hold.
    std::size_t Capacity() const { return 2 * FChunkBytes; }

    // Sets up the next chunk; false at the end of the input.
    bool Next(InputChunk& Chunk, bool EndAtLineBreak);

    // Reads a planned chunk's bytes; any thread may call it.
    void Fill(InputChunk& Chunk) const;

private:
    bool NextInOrder(InputChunk& Chunk, bool EndAtLineBreak);
    bool NextPlanned(InputChunk& Chunk);
    bool IsEmptyAt(std::int64_t Offset) const;

    TFileStream& FInput;
    std::size_t FChunkBytes;
    std::unique_ptr<char[]> FCarry;
    std::size_t FCarryLength = 0;
    bool FNextAtLineStart = false;
    bool FNextAfterCR = false;
    bool FRegularFile;
    std::int64_t FPlannedTo = -1;  // where the next planned chunk begins, once planning
    bool FPlannedPastEnd = false;  // a planned chunk reaches the end of the input
};
