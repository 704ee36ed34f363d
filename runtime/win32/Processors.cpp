/*
 * Counts the processors in the process's affinity mask, one bit each: 0b1011 gives 3.
 */
#include "Processors.h"
#include <algorithm>
#include <bit>
#include <thread>
#include <windows.h>

unsigned UsableProcessors() {
    DWORD_PTR Process = 0, System = 0;
    // The mask is 0 when the process has threads in several processor groups.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &Process, &System) && Process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(Process)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
