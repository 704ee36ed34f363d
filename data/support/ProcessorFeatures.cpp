/*
 * Asks the processor once, at the first call, and keeps the answer.
 */
#include "ProcessorFeatures.h"

bool HasAvx2() {
#if defined(__x86_64__)
    static const bool kHas =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul");
    return kHas;
#else
    return false;
#endif
}
