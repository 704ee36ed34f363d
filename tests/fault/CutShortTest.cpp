// The console tool stopped from outside at moments spread over its run, over
// an earlier TEMP.DAT larger than the new one: the file is then the earlier
// one whole, or a beginning of the new cells and nothing after them, or for a
// moment none; and no other file is ever left in the folder.

#include "RunningProgram.h"
#include "ScratchExpectations.h"
#include "TableWriter.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(CutShort, RunLeavesTheEarlierFileOrNewCellsOnly) {
    const WorkingDirectory Directory;
    constexpr std::int32_t kRows = 4'000'000;
    {
        TableWriter Table("TEST.TXT");
        Table.Text("n\n");
        for (std::int32_t Row = 0; Row < kRows; ++Row) Table.Text(std::to_string(Row * 7) + "\n");
    }
    std::vector<std::int32_t> Values(kRows);
    for (std::int32_t Row = 0; Row < kRows; ++Row) Values[static_cast<std::size_t>(Row)] = Row * 7;
    const std::string NewCells = ScratchBytes(Values);
    const std::string Earlier(NewCells.size() + (8 << 20), '\x5A');

    // One thread, so that the run is long enough to be cut inside.
    const std::string OneThread = "RAWDATAFILE_THREADS=1";
    const auto Began = std::chrono::steady_clock::now();
    RunningProgram(RAWDATAFILE_REPORT_PATH, OneThread).Wait();
    const auto Length =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Began);
    ASSERT_EQ(WorkingDirectory::Read("TEMP.DAT"), NewCells);

    std::mt19937 Random(20261225);
    int CutInside = 0;
    // 18 runs, shared among the ways of stopping.
    const auto Stops = RunningProgram::Stops();
    const int Rounds = 18 / static_cast<int>(Stops.size());
    for (const RunningProgram::Stop Way : Stops) {
        for (int Round = 0; Round < Rounds; ++Round) {
            WorkingDirectory::Write("TEMP.DAT", Earlier);
            {
                RunningProgram Run(RAWDATAFILE_REPORT_PATH, OneThread);
                std::this_thread::sleep_for(std::chrono::microseconds(Random() % (Length.count() + 1)));
                Run.StopWith(Way);
                Run.Wait();
            }

            const std::string Scratch = WorkingDirectory::Read("TEMP.DAT");
            const bool IsEarlier = Scratch == Earlier;
            const bool IsNewSoFar = Scratch.size() <= NewCells.size() && NewCells.compare(0, Scratch.size(), Scratch) == 0;
            EXPECT_TRUE(IsEarlier || IsNewSoFar)
                << "stop " << Way << ", round " << Round << ": " << Scratch.size() << " bytes of mixed cells";
            std::set<std::string> Names = WorkingDirectory::Names();
            Names.erase("TEMP.DAT");
            EXPECT_EQ(Names, std::set<std::string>{"TEST.TXT"}) << "stop " << Way << ", round " << Round;
            CutInside += IsNewSoFar && !Scratch.empty() && Scratch.size() < NewCells.size();
        }
    }
    RecordProperty("RunsCutInsideTheCells", CutInside);
}

}  // namespace
