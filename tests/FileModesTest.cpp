// The open modes of TFileStream: what each leaves of the file's bytes, and
// which second stream an exclusive one refuses.

#include "Exceptions.h"
#include "FileStream.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One row of the table of modes. Written is shorter than the old content, so that the bytes after
// it show whether the mode cut the file or kept it.
struct ModeCase {
    const char* Name;
    std::uint16_t Mode;
    const char* Written;   // written at the start of "DATA", which holds "older bytes"
    const char* Expected;  // "DATA" after
};

class FileModes : public ::testing::TestWithParam<ModeCase> {};

// The inner block destroys the stream before the file is read back, so the comparison sees what is
// left once it is closed.
TEST_P(FileModes, LeaveTheBytesTheModeSays) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("DATA", "older bytes");
    {
        TFileStream Stream("DATA", GetParam().Mode);
        std::string Bytes = GetParam().Written;
        WritePart Part{Bytes.data(), Bytes.size()};
        Stream.WriteBuffer(&Part, 1);
    }
    EXPECT_EQ(WorkingDirectory::Read("DATA"), GetParam().Expected);
}

// "NEW" replaces the first three bytes of "older bytes", leaving "NEWer bytes"; only fmCreate
// drops the tail.
INSTANTIATE_TEST_SUITE_P(Modes, FileModes,
                         ::testing::Values(ModeCase{"CreateCutsTheFile", fmCreate, "new", "new"},
                                           ModeCase{"OpenWriteKeepsTheRest", fmOpenWrite, "NEW", "NEWer bytes"},
                                           ModeCase{"OpenReadWriteKeepsTheRest", fmOpenReadWrite, "NEW", "NEWer bytes"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FileModes, ReadOnlyStreamRefusesAWrite) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("DATA", "older bytes");
    TFileStream Stream("DATA", fmOpenRead);
    std::string Bytes = "new";
    WritePart Part{Bytes.data(), Bytes.size()};
    EXPECT_THROW(Stream.WriteBuffer(&Part, 1), EWriteError);
}

// Holder must live through both inner attempts; the last open comes after its block and shows that
// the hold ended with it.
TEST(FileModes, ExclusiveStreamRefusesASecondOneTillItIsGone) {
    const WorkingDirectory Directory;
    WorkingDirectory::Write("DATA", "older bytes");
    {
        const TFileStream Holder("DATA", fmOpenReadWrite | fmShareExclusive);
        // A try block rather than EXPECT_THROW, because the message is compared too, word for
        // word.
        try {
            const TFileStream Second("DATA", fmOpenRead | fmShareExclusive);
            ADD_FAILURE() << "a second exclusive stream opened";
        } catch (const EFOpenError& Error) {
            EXPECT_EQ(Error.Message(), "Cannot open file \"DATA\": File is in use by another instance");
        }
        // Exclusion works between streams that ask for it: one opened with fmShareDenyNone gets in
        // while Holder is still open.
        EXPECT_NO_THROW(TFileStream("DATA", fmOpenRead | fmShareDenyNone));
    }
    EXPECT_NO_THROW(TFileStream("DATA", fmOpenRead | fmShareExclusive));
}

TEST(FileModes, OpeningAMissingFileRaisesEFOpenError) {
    const WorkingDirectory Directory;
    EXPECT_THROW(TFileStream("MISSING", fmOpenRead), EFOpenError);
}

// More parts than one system call takes, empty ones among them, each moved
// past as it is written.
TEST(FileModes, WritesEveryPartInOrder) {
    const WorkingDirectory Directory;
    std::string Expected;
    std::vector<std::string> Texts;
    // Every seventh text is empty, beginning with the first, so 429 of the 3000 parts carry no
    // bytes.
    for (int I = 0; I < 3000; ++I) Texts.push_back(I % 7 == 0 ? "" : std::to_string(I) + ",");
    std::vector<WritePart> Parts;
    // Parts point into the strings of Texts, so Texts must be complete before this loop: growing
    // it later could move the strings and leave the pointers dangling.
    for (const std::string& Text : Texts) {
        Parts.push_back(WritePart{Text.data(), Text.size()});
        Expected += Text;
    }
    {
        TFileStream Stream("DATA", fmCreate);
        Stream.WriteBuffer(Parts.data(), static_cast<int>(Parts.size()));
        // The position must count the bytes of all parts together, not just those of the last
        // system call.
        EXPECT_EQ(Stream.Position(), static_cast<std::int64_t>(Expected.size()));
    }
    EXPECT_EQ(WorkingDirectory::Read("DATA"), Expected);
}

}  // namespace
