// Each run's new "TEMP.DAT": the earlier file under the name is let go, not
// emptied, so other names and readers of it keep their bytes; instances that
// race for the name each hold the file it names; a folder that allows no new
// file has the earlier one emptied in place.

#include "ChildProcess.h"
#include "ConstructionOutcome.h"
#include "RawDataFile.h"
#include "SanitizerBuild.h"
#include "ScratchExpectations.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <set>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class NewScratch : public ::testing::Test {
protected:
    WorkingDirectory Directory;
};

const std::string kTable = "a,b\n1,2\n3,4\n";

ino_t InodeOf(const char* FileName) {
    struct stat Info {};
    return ::stat(FileName, &Info) == 0 ? Info.st_ino : 0;
}

// The descriptors in the folder Descriptors (a process's fd folder of /proc)
// for which Matches(Link), Link the descriptor's path there, holds; none
// where the process has gone.
template <class Predicate>
int HandlesOn(const std::string& Descriptors, const Predicate& Matches) {
    DIR* Listing = ::opendir(Descriptors.c_str());
    if (Listing == nullptr) return 0;
    int Count = 0;
    while (const dirent* Entry = ::readdir(Listing)) {
        std::string Link = Descriptors;
        Link.append("/").append(Entry->d_name);
        Count += Matches(Link);
    }
    ::closedir(Listing);
    return Count;
}

// Whether the descriptor Link is on the file Earlier once it has lost its
// name "TEMP.DAT" in the current directory. Its path tells it from a file of
// another directory that has taken its inode number since.
auto IsEarlier(const struct stat& Earlier) {
    return [&Earlier, Nameless = (std::filesystem::current_path() / "TEMP.DAT").string() + " (deleted)"](
               const std::string& Link) {
        struct stat Target {};
        std::error_code Error;
        return ::stat(Link.c_str(), &Target) == 0 && Target.st_dev == Earlier.st_dev &&
               Target.st_ino == Earlier.st_ino && std::filesystem::read_symlink(Link, Error) == Nameless;
    };
}

// Descriptors on the file Earlier in any process; each process counted
// once, by its number, not again as "self" or "thread-self".
int HoldersOfEarlier(const struct stat& Earlier) {
    int Count = 0;
    std::error_code Error;
    for (const auto& Process : std::filesystem::directory_iterator("/proc", Error)) {
        const std::string Name = Process.path().filename().string();
        if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
        Count += HandlesOn(Process.path().string() + "/fd", IsEarlier(Earlier));
    }
    return Count;
}

// Descriptors on the file Earlier in this process.
int HoldersOfEarlierHere(const struct stat& Earlier) { return HandlesOn("/proc/self/fd", IsEarlier(Earlier)); }

// Whether a child of Tracer, the traced tool, has a descriptor on "TEMP.DAT".
bool ToolHoldsScratchOpen(pid_t Tracer) {
    std::ifstream Children("/proc/" + std::to_string(Tracer) + "/task/" + std::to_string(Tracer) + "/children");
    pid_t Tool = 0;
    const auto IsScratch = [](const std::string& Link) {
        std::error_code Error;
        return std::filesystem::read_symlink(Link, Error).string().ends_with("/TEMP.DAT");
    };
    return Children >> Tool && HandlesOn("/proc/" + std::to_string(Tool) + "/fd", IsScratch) > 0;
}

// The place of a close, in a test's name.
std::string ReleaserName(ReleaseBy Releaser) { return Releaser == ReleaseBy::Thread ? "AThread" : "AProcess"; }

// Waits, up to Deadline, until Holds is true.
template <class Condition>
void WaitUntil(const Condition& Holds, std::chrono::steady_clock::time_point Deadline) {
    while (!Holds() && std::chrono::steady_clock::now() < Deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Another name of the earlier file, and a reader that has it open, both keep
// its bytes; the new cells are in a file of their own.
TEST_F(NewScratch, OtherNamesAndReadersOfTheEarlierFileKeepItsBytes) {
    WorkingDirectory::Write("TEST.TXT", kTable);
    WriteOlderScratchFile();
    std::filesystem::create_hard_link("TEMP.DAT", "other.txt");
    std::ifstream Reader("TEMP.DAT", std::ios::binary);

    EXPECT_EQ(ConstructionOutcome(), "constructed");

    EXPECT_EQ(WorkingDirectory::Read("other.txt"), OlderScratchBytes());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Reader), std::istreambuf_iterator<char>()), OlderScratchBytes());
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4}));
    EXPECT_NE(InodeOf("TEMP.DAT"), InodeOf("other.txt"));
    EXPECT_EQ(WorkingDirectory::Names(), (std::set<std::string>{"TEST.TXT", "TEMP.DAT", "other.txt"}));
}

// The earlier file is closed off the instance's path, but closed once the
// instance is gone: no descriptor of it, in any process, stays behind to
// hold its pages and blocks. It is held where it is to be closed: by this
// process for a thread, and for a small file; by a process of its own, which
// must hold nothing else, so that the new file is free for the next holder.
struct EarlierCase {
    std::size_t Bytes;
    ReleaseBy Releaser;
    bool HeldHere;
};

class EarlierScratch : public NewScratch, public ::testing::WithParamInterface<EarlierCase> {};

TEST_P(EarlierScratch, IsLetGoOnceTheInstanceIsGoneAndHoldsNothingElse) {
    WorkingDirectory::Write("TEST.TXT", kTable);
    const std::string EarlierBytes = OlderScratchBytes(GetParam().Bytes);
    for (int Run = 0; Run < 3; ++Run) {
        WorkingDirectory::Write("TEMP.DAT", EarlierBytes);
        struct stat Earlier {};
        ASSERT_EQ(::stat("TEMP.DAT", &Earlier), 0);
        {
            TRawDataFile Data("TEST.TXT", ConversionSettings::Default(), GetParam().Releaser);
            EXPECT_EQ(Data.GetData(1, 1), 4);
            EXPECT_EQ(HoldersOfEarlier(Earlier), 1) << "run " << Run;
            EXPECT_EQ(HoldersOfEarlierHere(Earlier), GetParam().HeldHere ? 1 : 0) << "run " << Run;
        }
        const int Next = ::open("TEMP.DAT", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(Next, 0);
        EXPECT_EQ(::flock(Next, LOCK_EX | LOCK_NB), 0) << "the new TEMP.DAT is still locked";
        ::close(Next);
        WaitUntil([&] { return HoldersOfEarlier(Earlier) == 0; }, std::chrono::steady_clock::now() + std::chrono::seconds(30));
        EXPECT_EQ(HoldersOfEarlier(Earlier), 0) << "run " << Run;
    }
}

INSTANTIATE_TEST_SUITE_P(Releasers, EarlierScratch,
                         ::testing::Values(EarlierCase{std::size_t{16} << 20, ReleaseBy::Thread, true},
                                           EarlierCase{std::size_t{256} << 10, ReleaseBy::Process, true},
                                           EarlierCase{std::size_t{16} << 20, ReleaseBy::Process, false}),
                         [](const auto& Info) {
                             return std::to_string(Info.param.Bytes >> 10) + "KiBFor" + ReleaserName(Info.param.Releaser);
                         });

// The table of the racing instance Instance ("T3.TXT"); appended, since GCC 12
// takes the text before a string for an overlapping copy (-Wrestrict).
std::string RacerTable(int Instance) { return std::string("T").append(std::to_string(Instance)).append(".TXT"); }

// Instances in 8 processes convert tables of their own into the one
// "TEMP.DAT" again and again. Each one that is not refused as in use holds
// the file the name leads to, with its own cells, for as long as it lives.
TEST_F(NewScratch, RacingInstancesEachHoldTheFileTheNameLeadsTo) {
    constexpr int kInstances = 8;
    constexpr int kRuns = 200;
    std::vector<std::unique_ptr<ChildProcess>> Racers;
    for (int Instance = 0; Instance < kInstances; ++Instance) {
        std::vector<std::int32_t> Own;
        std::string Table = "n\n";
        for (int Row = 0; Row < 20; ++Row) {
            Own.push_back(Instance * 100000 + Row);
            Table += std::to_string(Own.back()) + "\n";
        }
        WorkingDirectory::Write(RacerTable(Instance), Table);
        Racers.push_back(std::make_unique<ChildProcess>(std::vector<ResourceLimit>{}, [Instance, Own] {
            const std::string OwnCells = ScratchBytes(Own);
            int Held = 0;
            int Wrong = 0;
            std::string Errors;
            for (int Run = 0; Run < kRuns; ++Run) {
                try {
                    TRawDataFile Data(RacerTable(Instance).c_str());
                    ++Held;
                    Wrong += WorkingDirectory::Read("TEMP.DAT") != OwnCells;
                    Wrong += Data.GetData(19, 0) != Own.back();
                } catch (const EFCreateError& Error) {
                    if (Error.Message() != "Cannot create file \"TEMP.DAT\": File is in use by another instance") {
                        Errors += Error.Message() + ";";
                    }
                }
            }
            return std::to_string(Held) + " held, " + std::to_string(Wrong) + " wrong" + Errors;
        }));
    }
    int Held = 0;
    for (auto& Racer : Racers) {
        const ChildOutcome Outcome = Racer->Wait();
        EXPECT_TRUE(Outcome.Report.ends_with(" held, 0 wrong")) << Outcome.Report;
        Held += std::atoi(Outcome.Report.c_str());
    }
    EXPECT_GT(Held, 0);
    std::set<std::string> Expected{"TEMP.DAT"};
    for (int Instance = 0; Instance < kInstances; ++Instance) Expected.insert(RacerTable(Instance));
    EXPECT_EQ(WorkingDirectory::Names(), Expected);
}

// The file a second instance opened, given up and let go by a first holder
// while that instance waits to take its lock (its first flock held back by
// strace): the lock is free then, but the name leads to the new file of a
// holder after it, which has it locked, so the second instance finds it in
// use and leaves it, and its name, as they are.
TEST_F(NewScratch, InstanceWhoseFileLostItsNameFindsTheNamedOneInUse) {
    if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    WorkingDirectory::Write("TEST.TXT", "b\n7\n8\n");
    WorkingDirectory::Write("A.TXT", "a\n1\n2\n");
    WriteOlderScratchFile();
    struct stat Earlier {};
    ASSERT_EQ(::stat("TEMP.DAT", &Earlier), 0);
    Pipe ToolErrors;
    const pid_t Tracer = ::fork();
    if (Tracer == 0) {
        ::dup2(ToolErrors.Write, STDERR_FILENO);
        const int Null = ::open("/dev/null", O_WRONLY);
        ::dup2(Null, STDOUT_FILENO);
        // LeakSanitizer, of a sanitizer build, cannot work under a tracer.
        const char* Options = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(Options ? Options : "") + ":detect_leaks=0").c_str(), 1);
        ::execlp("strace", "strace", "-qq", "-o", "/dev/null", "-e", "trace=flock", "-e",
                 "inject=flock:delay_enter=500000:when=1", RAWDATAFILE_REPORT_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ToolErrors.CloseWrite();
    // Until the traced tool holds "TEMP.DAT" open, waiting for its lock.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    WaitUntil([Tracer] { return ToolHoldsScratchOpen(Tracer); }, Deadline);
    ASSERT_TRUE(ToolHoldsScratchOpen(Tracer));
    { const TRawDataFile First("A.TXT"); }
    // Until the waiting tool is the only holder of the earlier file, and its lock free.
    WaitUntil([&] { return HoldersOfEarlier(Earlier) == 1; }, Deadline);
    TRawDataFile Holder("A.TXT");
    std::string Said;
    char Piece[256];
    for (ssize_t Got; (Got = ::read(ToolErrors.Read, Piece, sizeof Piece)) > 0;) Said.append(Piece, static_cast<std::size_t>(Got));
    int Status = 0;
    ::waitpid(Tracer, &Status, 0);

    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 1) << "status " << Status;
    EXPECT_EQ(Said, "rawdatafile-report: Cannot create file \"TEMP.DAT\": File is in use by another instance\n");
    EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2}));
    EXPECT_EQ(Holder.GetData(1, 0), 2);
}

// A folder whose names cannot change, mounted read-only in a mount namespace
// of the child's own, with "TEMP.DAT" a writable mount inside it: the file is
// emptied and written in place. Where "TEMP.DAT" cannot be written either,
// the error says why and the file is left as it was.
class ReadOnlyFolder : public NewScratch, public ::testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyFolder, EmptiesAWritableScratchFileInPlace) {
    const bool ScratchWritable = GetParam();
    WorkingDirectory::Write("TEST.TXT", kTable);
    WriteOlderScratchFile();
    const ino_t Earlier = InodeOf("TEMP.DAT");
    const std::string Folder = Directory.Path().string();
    const std::string Scratch = Folder + "/TEMP.DAT";

    const ChildOutcome Outcome = RunInChild({}, [&] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            (ScratchWritable && ::mount(Scratch.c_str(), Scratch.c_str(), nullptr, MS_BIND, nullptr) != 0) ||
            ::mount(Folder.c_str(), Folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
            ::mount(nullptr, Folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
            ::chdir(Folder.c_str()) != 0) {
            return std::string("no read-only mount");
        }
        return ConstructionOutcome([](TRawDataFile& Data) { return "constructed, " + std::to_string(Data.GetData(1, 1)); });
    });

    if (Outcome.Report == "no mount namespace" || Outcome.Report == "no read-only mount") {
        GTEST_SKIP() << Outcome.Report << " (needs root)";
    }
    EXPECT_EQ(InodeOf("TEMP.DAT"), Earlier);
    EXPECT_EQ(WorkingDirectory::Names(), (std::set<std::string>{"TEST.TXT", "TEMP.DAT"}));
    if (ScratchWritable) {
        EXPECT_EQ(Outcome.Report, "constructed, 4");
        EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), ScratchBytes({1, 2, 3, 4}));
    } else {
        EXPECT_EQ(Outcome.Report, "EFCreateError: Cannot create file \"TEMP.DAT\": Read-only file system");
        EXPECT_EQ(WorkingDirectory::Read("TEMP.DAT"), OlderScratchBytes());
    }
}

// A new file that cannot be made for want of descriptors, or of room on a
// device full to its last inode (a tmpfs of the child's own mount
// namespace), while the earlier file has another name: the run fails with
// its error and both names keep the earlier bytes. On a full device where
// the earlier file has no other name, it is emptied in place, which makes
// the room.
struct ShortageCase {
    const char* Name;
    bool OtherName;
    int Inodes;  // of the tmpfs mounted, or 0 for none and one descriptor to spare
    std::string Outcome;
    friend void PrintTo(const ShortageCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class Shortage : public NewScratch, public ::testing::WithParamInterface<ShortageCase> {};

// What the file Name is after the run: the earlier file or a new one, and
// which bytes it holds.
std::string StateOf(const char* Name, ino_t Earlier) {
    const std::string Bytes = WorkingDirectory::Read(Name);
    return std::string(Name) + (InodeOf(Name) == Earlier ? " the earlier file" : " a new file") +
           (Bytes == OlderScratchBytes()        ? " with its bytes"
            : Bytes == ScratchBytes({1, 2, 3, 4}) ? " with the new cells"
                                                  : " with other bytes");
}

TEST_P(Shortage, LeavesTheEarlierFileToItsOtherNames) {
    const ShortageCase& Case = GetParam();
    if (Case.Inodes == 0 && kSanitizerBuild) GTEST_SKIP() << "no descriptor limit under the sanitizers";
    const std::string Folder = Directory.Path().string();

    const ChildOutcome Outcome = RunInChild({}, [&] {
        if (Case.Inodes > 0) {
            const std::string Options = "size=1m,nr_inodes=" + std::to_string(Case.Inodes);
            if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace");
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("rawdatafile-test", Folder.c_str(), "tmpfs", 0, Options.c_str()) != 0 ||
                ::chdir(Folder.c_str()) != 0) {
                return std::string("no tmpfs mount");
            }
        }
        WorkingDirectory::Write("TEST.TXT", kTable);
        WriteOlderScratchFile();
        if (Case.OtherName) std::filesystem::create_hard_link("TEMP.DAT", "KEEP.DAT");
        const ino_t Earlier = InodeOf("TEMP.DAT");
        if (Case.Inodes == 0) {
            // Room for one descriptor more: the earlier file's.
            const int Lowest = ::dup(STDIN_FILENO);
            ::close(Lowest);
            const rlimit Limit{static_cast<rlim_t>(Lowest) + 1, static_cast<rlim_t>(Lowest) + 1};
            if (::setrlimit(RLIMIT_NOFILE, &Limit) != 0) return std::string("setrlimit failed");
        }
        std::string Said = ConstructionOutcome();
        Said += "; " + StateOf("TEMP.DAT", Earlier);
        if (Case.OtherName) Said += "; " + StateOf("KEEP.DAT", Earlier);
        return Said;
    });

    if (Outcome.Report == "no mount namespace" || Outcome.Report == "no tmpfs mount") {
        GTEST_SKIP() << Outcome.Report << " (needs root)";
    }
    EXPECT_EQ(Outcome.Report, Case.Outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shortage,
    ::testing::Values(
        ShortageCase{"OfDescriptors", true, 0,
                     "EFCreateError: Cannot create file \"TEMP.DAT\": Too many open files; "
                     "TEMP.DAT the earlier file with its bytes; KEEP.DAT the earlier file with its bytes"},
        ShortageCase{"OfInodesWithAnotherName", true, 4,
                     "EFCreateError: Cannot create file \"TEMP.DAT\": No space left on device; "
                     "TEMP.DAT the earlier file with its bytes; KEEP.DAT the earlier file with its bytes"},
        ShortageCase{"OfInodesWithNoOtherName", false, 3,
                     "constructed; TEMP.DAT the earlier file with the new cells"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A folder with room for the table and one scratch file, not two, mounted in
// a mount namespace of the child's own: a run over the earlier file still
// fits, since the earlier one is closed at once when room runs short, both
// where a thread closes it and where a process of its own holds it.
struct RoomCase {
    int Rows;
    ReleaseBy Releaser;
};

class ShortOfRoom : public NewScratch, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(ShortOfRoom, ARunOverTheEarlierFileStillFits) {
    const int Rows = GetParam().Rows;
    const ReleaseBy Releaser = GetParam().Releaser;
    std::string Table = "a,b,c,d,e,f,g,h\n";
    for (int Row = 0; Row < Rows; ++Row) Table += "1,2,3,4,5,6,7,8\n";
    const std::size_t CellBytes = std::size_t{32} * Rows;
    const std::string Room = "size=" + std::to_string(Table.size() + CellBytes * 3 / 2);
    const std::string Folder = Directory.Path().string();

    const ChildOutcome Outcome = RunInChild({}, [&] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("rawdatafile-test", Folder.c_str(), "tmpfs", 0, Room.c_str()) != 0 || ::chdir(Folder.c_str()) != 0) {
            return std::string("no tmpfs mount");
        }
        WorkingDirectory::Write("TEST.TXT", Table);
        std::string Said;
        for (int Run = 0; Run < 3; ++Run) {
            Said += ConstructionOutcome(
                        [](TRawDataFile& Data) {
                            return std::to_string(Data.DataCount()) + " rows, " +
                                   std::to_string(Data.GetData(Data.DataCount() - 1, 7));
                        },
                        Releaser) +
                    "; ";
        }
        return Said + std::to_string(std::filesystem::file_size("TEMP.DAT"));
    });

    if (Outcome.Report == "no mount namespace" || Outcome.Report == "no tmpfs mount") {
        GTEST_SKIP() << Outcome.Report << " (needs root)";
    }
    const std::string Run = std::to_string(Rows) + " rows, 8; ";
    EXPECT_EQ(Outcome.Report, Run + Run + Run + std::to_string(CellBytes));
}

INSTANTIATE_TEST_SUITE_P(EarlierFiles, ShortOfRoom,
                         ::testing::Values(RoomCase{50'000, ReleaseBy::Process},
                                           RoomCase{400'000, ReleaseBy::Thread},
                                           RoomCase{400'000, ReleaseBy::Process}),
                         [](const auto& Info) {
                             return std::to_string(Info.param.Rows * 32 >> 20) + "MiBOfCellsFor" +
                                    ReleaserName(Info.param.Releaser);
                         });

INSTANTIATE_TEST_SUITE_P(Mounts, ReadOnlyFolder, ::testing::Bool(), [](const auto& Info) {
    return std::string(Info.param ? "ScratchFileWritable" : "ScratchFileReadOnly");
});

}  // namespace
