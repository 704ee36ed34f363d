// The scratch file around a conversion: never written through a link, never
// the table itself, never one of the standard streams (CutShortTest.cpp:
// after a run cut short).

#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "RawDataFile.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Checks which files a TRawDataFile construction may touch. Each parameterised case lays out links
// among the files in the working directory, attempts the construction, then compares the error
// text and reads the files back. The last test constructs in a forked child whose descriptors 0 to
// 2 are closed, and has the child report which of them are in use while the instance lives.
class ScratchSafety : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

const std::string kTable = "a,b\n1,2\n3,4\n";
const std::string kOther = "kept as it is";

// Links around "TEMP.DAT": each refused with its own error, and every file
// left as it was.
struct LinkCase {
    const char* Name;
    void (*Prepare)();
    std::string Expected;
};

void PrintTo(const LinkCase& Case, std::ostream* Out) { *Out << Case.Name; }

const std::string kSameAsTable =
    "EFCreateError: Cannot create file \"TEMP.DAT\": It is the same file as \"TEST.TXT\"";

// A link to the table must yield the same-file error rather than the symbolic link one, so these
// cases also pin which refusal wins.
const LinkCase kLinkCases[] = {
    {"ScratchLinksToAnotherFile", [] { std::filesystem::create_symlink("other.txt", "TEMP.DAT"); },
     "EFCreateError: Cannot create file \"TEMP.DAT\": Is a symbolic link, which is not written through"},
    {"ScratchLinksToANewFile", [] { std::filesystem::create_symlink("new.txt", "TEMP.DAT"); },
     "EFCreateError: Cannot create file \"TEMP.DAT\": Is a symbolic link, which is not written through"},
    {"ScratchLinksToTheTable", [] { std::filesystem::create_symlink("TEST.TXT", "TEMP.DAT"); }, kSameAsTable},
    {"TableLinksToTheScratchFile",
     [] {
         // The rename comes first because create_symlink fails on a name that already exists.
         std::filesystem::rename("TEST.TXT", "TEMP.DAT");
         std::filesystem::create_symlink("TEMP.DAT", "TEST.TXT");
     },
     kSameAsTable},
};

class ScratchLink : public ScratchSafety, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ScratchLink, IsRefusedAndNoFileChanges) {
    WorkingDirectory::Write("TEST.TXT", kTable);
    WorkingDirectory::Write("other.txt", kOther);
    GetParam().Prepare();

    EXPECT_EQ(ConstructionOutcome(), GetParam().Expected);
    EXPECT_EQ(WorkingDirectory::Read("TEST.TXT"), kTable);
    EXPECT_EQ(WorkingDirectory::Read("other.txt"), kOther);
    // The link to "new.txt" starts out dangling, so a file there would mean the scratch file was
    // created through it.
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
}

INSTANTIATE_TEST_SUITE_P(Links, ScratchLink, ::testing::ValuesIn(kLinkCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With the standard streams closed, neither file takes one of their numbers.
TEST_F(ScratchSafety, FilesNeverTakeAClosedStandardStream) {
    WorkingDirectory::Write("TEST.TXT", kTable);

    const ChildOutcome Outcome = RunInChild({}, [] {
        // POSIX hands out the lowest free descriptor, so the next files opened would get 0, 1 and
        // 2 unless the library prevents it.
        for (int Handle = 0; Handle <= 2; ++Handle) ::close(Handle);
        std::string Report = ConstructionOutcome([](TRawDataFile& Data) {
            std::string Taken;
            for (int Handle = 0; Handle <= 2; ++Handle) {
                // F_GETFD fails on a number that is not open, so any other result means something
                // holds it.
                if (::fcntl(Handle, F_GETFD) != -1) Taken.append(" ").append(std::to_string(Handle));
            }
            return "constructed, " + std::to_string(Data.GetData(1, 1)) + ", taken:" + Taken;
        });
        return Report;
    });

    EXPECT_EQ(Outcome.Report, "constructed, 4, taken:");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4}));
}

}  // namespace
