#include "ProcessorFeatures.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

bool HasAvx2() {
#if defined(__x86_64__)
    static const bool kHas =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul");
    return kHas;
#else
    return false;
#endif
}

namespace {

#if defined(__x86_64__)
// Whether the system saves the opmask registers and all 512 bits of the 32
// vector registers on a switch of tasks (XCR0: SSE, AVX, opmask, ZMM0-15's
// upper halves, ZMM16-31), without which AVX-512 code must not run.
bool SystemKeepsZmmState() {
    unsigned Eax, Ebx, Ecx, Edx;
    if (__get_cpuid(1, &Eax, &Ebx, &Ecx, &Edx) == 0 || (Ecx & bit_OSXSAVE) == 0) return false;
    unsigned Low, High;
    __asm__("xgetbv" : "=a"(Low), "=d"(High) : "c"(0));
    constexpr unsigned kZmmState = 0x2 | 0x4 | 0x20 | 0x40 | 0x80;
    return (Low & kZmmState) == kZmmState;
}
#endif

}  // namespace

bool HasAvx512() {
#if defined(__x86_64__)
    static const bool kHas = HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
                             SystemKeepsZmmState();
    return kHas;
#else
    return false;
#endif
}
