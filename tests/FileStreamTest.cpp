// Small reads are served from bytes read ahead of them: whatever the
// position and wherever the reading ahead begins, a read gives the bytes that are
// there, and a pipe gives its bytes in order.

#include "FileStream.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#ifndef _WIN32
#include "PipeFeeder.h"
#endif

namespace {

// Bytes that differ from their neighbours, so that a read from the wrong
// place shows.
std::string Pattern(std::size_t Size) {
    std::string Bytes(Size, '\0');
    for (std::size_t I = 0; I < Size; ++I) Bytes[I] = static_cast<char>((I * 131 + I / 251) & 0xFF);
    return Bytes;
}

TEST(FileStreamRead, SmallReadsAnywhereInAFileGiveTheBytesThere) {
    const WorkingDirectory Directory;
    const std::string File = Pattern(200000);
    WorkingDirectory::Write("DATA", File);
    TFileStream Stream("DATA", fmOpenRead);

    // Around page edges and the ends of what is read ahead, forwards, backwards, and through the end.
    const std::int64_t Positions[] = {0,     1,      4095,   4096,   4097,   65535, 65536 - 3, 70000,
                                      65533, 131089, 12,     199999, 199990, 200000, 250000};
    for (const std::int64_t Position : Positions) {
        for (const std::int64_t Count : {1, 4, 13, 4099}) {
            std::string Got(static_cast<std::size_t>(Count), '\0');
            Stream.Position(Position);
            const std::int64_t Done = Stream.Read(Got.data(), Count);
            const std::int64_t Expected =
                std::clamp<std::int64_t>(static_cast<std::int64_t>(File.size()) - Position, 0, Count);
            ASSERT_EQ(Done, Expected) << Count << " bytes at " << Position;
            EXPECT_EQ(Got.substr(0, static_cast<std::size_t>(Done)),
                      File.substr(static_cast<std::size_t>(std::min<std::int64_t>(Position, 200000)),
                                  static_cast<std::size_t>(Done)))
                << Count << " bytes at " << Position;
            EXPECT_EQ(Stream.Position(), Position + Done);
        }
    }
}

// Named pipes by a name in the folder: on POSIX systems.
#ifndef _WIN32
TEST(FileStreamRead, SmallReadsOfAPipeGiveItsBytesInOrder) {
    const WorkingDirectory Directory;
    const std::string Sent = Pattern(300000);
    const PipeFeeder Feeder("PIPE", Sent);

    TFileStream Stream("PIPE", fmOpenRead);
    std::string Received;
    char Piece[31];
    for (std::int64_t Count = 1;; Count = Count % 31 + 1) {
        const std::int64_t Done = Stream.Read(Piece, Count);
        Received.append(Piece, static_cast<std::size_t>(Done));
        if (Done < Count) break;
    }

    EXPECT_EQ(Received.size(), Sent.size());
    EXPECT_TRUE(Received == Sent);
}

#endif

}  // namespace
