#pragma once

#include <cstddef>
#include <memory>

class TFileStream;

// A chunk of the input table: its bytes, and whether it begins a line.
struct InputChunk {
    explicit InputChunk(std::size_t Capacity) : Bytes(new char[Capacity]) {}

    std::unique_ptr<char[]> Bytes;
    std::size_t Length = 0;
    bool AtLineStart = false;
};

// Reads the input in chunks of about ChunkBytes. When asked to, it ends a
// chunk just after its last line break and carries the rest over, so that
// chunks can be converted apart from each other.
class ChunkReader {
public:
    ChunkReader(TFileStream& Input, std::size_t ChunkBytes);

    // What a chunk's buffer must hold.
    std::size_t Capacity() const { return 2 * FChunkBytes; }

    // Fills Chunk with the next bytes; false at the end of the input.
    bool Next(InputChunk& Chunk, bool EndAtLineBreak);

private:
    TFileStream& FInput;
    std::size_t FChunkBytes;
    std::unique_ptr<char[]> FCarry;
    std::size_t FCarryLength = 0;
    bool FNextAtLineStart = false;
};
