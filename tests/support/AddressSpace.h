#pragma once

#include "ChildProcess.h"
#include "SanitizerBuild.h"

#include <cstdint>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// What the process maps now, in bytes.
inline std::int64_t MappedBytes() {
    std::ifstream Statm("/proc/self/statm");
    std::int64_t Pages = 0;
    Statm >> Pages;
    return Pages * ::sysconf(_SC_PAGESIZE);
}

// A cap on the address space of the current mappings and Headroom more, for
// a child process; none under the sanitizers, whose shadow memory it would
// not leave room for.
inline std::vector<ResourceLimit> AddressSpaceCap(std::int64_t Headroom) {
    if (kSanitizerBuild) return {};
    return {{RLIMIT_AS, static_cast<rlim_t>(MappedBytes() + Headroom)}};
}
