// Any bytes as the input table: the data library must agree with the
// list-based oracle on counts, scratch bytes, outcome and cell reads, on the
// default conversion path and on chunked ones.

#include "DifferentialCheck.h"
#include "WorkingDirectory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // One private directory for the whole process; each run rewrites its files.
    static const WorkingDirectory Directory;
    const std::string Difference =
        differential::FirstDifferenceOnEachPath(std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (!Difference.empty()) {
        std::fprintf(stderr, "library and oracle differ on %s\n", Difference.c_str());
        std::abort();
    }
    return 0;
}
