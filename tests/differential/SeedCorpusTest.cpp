// The fuzzer's comparison of the data library with the list-based oracle, run
// on the fuzzer's seed corpus, which keeps every input the fuzzer ever found
// failing.

#include "DifferentialCheck.h"
#include "WorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// On the paths the fuzzer takes, the first being the one the environment
// selects, so that each run of the data tests checks its own path too.
TEST(Differential, SeedCorpus) {
    WorkingDirectory Directory;
    int Seeds = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(FUZZ_CORPUS_DIR)) {
        EXPECT_EQ(differential::FirstDifferenceOnEachPath(WorkingDirectory::Read(Entry.path())), "")
            << Entry.path();
        ++Seeds;
    }
    EXPECT_GT(Seeds, 0);
}

}  // namespace
