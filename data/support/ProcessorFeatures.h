#pragma once

// What this processor has, and the one place that builds code for it.

// True where the processor has AVX2 (with BMI2, and PCLMUL for the carry-less
// multiply that finds quoted stretches), which the AVX2 units need.
bool HasAvx2();

// A stretch of a unit built for AVX2 and the bit instructions that come with
// it, for code called only where HasAvx2(). Headers shared with other units go
// before it, so that their inline functions stay built for the baseline.
#if defined(__clang__)
#define RAWDATAFILE_AVX2_BEGIN \
    _Pragma("clang attribute push(__attribute__((target(\"avx2,bmi,bmi2,lzcnt,pclmul,popcnt\"))), apply_to = function)")
#define RAWDATAFILE_AVX2_END _Pragma("clang attribute pop")
#else
#define RAWDATAFILE_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,bmi,bmi2,lzcnt,pclmul,popcnt\")")
#define RAWDATAFILE_AVX2_END _Pragma("GCC pop_options")
#endif
