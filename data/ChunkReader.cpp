#include "ChunkReader.h"

#include "FileStream.h"

#include <algorithm>
#include <cstring>

ChunkReader::ChunkReader(TFileStream& Input, std::size_t ChunkBytes)
    : FInput(Input), FChunkBytes(ChunkBytes), FCarry(new char[ChunkBytes]) {}

bool ChunkReader::Next(InputChunk& Chunk, bool EndAtLineBreak) {
    char* Bytes = Chunk.Bytes.get();
    std::memcpy(Bytes, FCarry.get(), FCarryLength);
    const auto Got = static_cast<std::size_t>(FInput.Read(Bytes + FCarryLength,
                                                          static_cast<std::int64_t>(FChunkBytes)));
    const std::size_t Total = FCarryLength + Got;
    Chunk.AtLineStart = FNextAtLineStart;
    Chunk.Length = Total;
    FCarryLength = 0;
    FNextAtLineStart = false;
    if (Total == 0) return false;
    if (!EndAtLineBreak || Got == 0) return true;

    // After the last LF; or, in text without one, after the last CR that has a
    // byte after it, which is then known not to be the LF of a CR LF.
    const char* Last = Bytes + Total;
    const std::reverse_iterator<const char*> From(Last), To(Bytes);
    auto Break = std::find(From, To, '\n');
    if (Break == To) Break = std::find(std::next(From), To, '\r');
    if (Break == To) return true;
    const char* Split = Break.base();
    const auto Rest = static_cast<std::size_t>(Last - Split);
    if (Rest > FChunkBytes) return true;
    std::memcpy(FCarry.get(), Split, Rest);
    FCarryLength = Rest;
    FNextAtLineStart = true;
    Chunk.Length = Total - Rest;
    return true;
}
