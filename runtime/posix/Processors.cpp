/*
 * Counts the processors the affinity mask allows, or the library's count where that cannot be
 * read, never below 1.
 */
#include "Processors.h"

#include <algorithm>
#include <sched.h>
#include <thread>

unsigned UsableProcessors() {
    cpu_set_t Set;
    if (::sched_getaffinity(0, sizeof Set, &Set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&Set)));
    return std::max(1u, std::thread::hardware_concurrency());
}
