// The settings a conversion takes from its environment.

#include "ConversionSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sched.h>
#include <string>
#include <vector>

namespace {

// Runs the test without RAWDATAFILE_THREADS and on the processors it chooses,
// then puts both back.
class DefaultThreads : public testing::Test {
protected:
    // SetUp copies the setting into a string of its own before unsetenv, since the pointer getenv
    // gives may not outlive the variable.
    void SetUp() override {
        if (const char* Text = std::getenv("RAWDATAFILE_THREADS")) FThreadsSetting = Text;
        ::unsetenv("RAWDATAFILE_THREADS");
        ASSERT_EQ(sched_getaffinity(0, sizeof FCores, &FCores), 0);
        // The usable numbers need not start at 0 or be consecutive, so they are listed rather than
        // assumed.
        for (int Cpu = 0; Cpu < CPU_SETSIZE; ++Cpu) {
            if (CPU_ISSET(Cpu, &FCores)) FUsable.push_back(Cpu);
        }
    }

    void TearDown() override {
        sched_setaffinity(0, sizeof FCores, &FCores);
        if (FThreadsSetting) ::setenv("RAWDATAFILE_THREADS", FThreadsSetting->c_str(), 1);
    }

    // Keeps this thread on the first Count processors it may use.
    void RunOn(std::size_t Count) {
        // Count must not exceed FUsable.size(), as the indexing below is unchecked. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        cpu_set_t Set;
        CPU_ZERO(&Set);
        for (std::size_t I = 0; I < Count; ++I) CPU_SET(FUsable[I], &Set);
        ASSERT_EQ(sched_setaffinity(0, sizeof Set, &Set), 0);
    }

    std::vector<int> FUsable;

private:
    cpu_set_t FCores;
    std::optional<std::string> FThreadsSetting;
};

TEST_F(DefaultThreads, AreAsManyAsTheProcessorsThisProcessMayRunOn) {
    for (const std::size_t Count : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        // With two usable processors, counts 1 and 2 are tested and 3 is left out.
        if (Count > FUsable.size()) break;
        RunOn(Count);
        const ConversionSettings Settings = ConversionSettings::FromEnvironment();
        EXPECT_EQ(Settings.Threads, Count) << Count << " processor(s)";
    }
}

TEST_F(DefaultThreads, StopAtEightOnLargerMachines) {
    // Affinity is not narrowed here: 4 usable processors must give 4 threads, 16 must give 8.
    EXPECT_EQ(ConversionSettings::FromEnvironment().Threads, std::min<std::size_t>(FUsable.size(), 8));
}

TEST_F(DefaultThreads, GiveWayToTheSetting) {
    // On one processor the default would be 1, so 5 can only come from the setting.
    RunOn(1);
    ::setenv("RAWDATAFILE_THREADS", "5", 1);
    EXPECT_EQ(ConversionSettings::FromEnvironment().Threads, 5u);
}

}  // namespace
