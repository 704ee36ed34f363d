#pragma once

// What this processor has, and the one place that builds code for it.

// True where the processor has AVX2 (with BMI2, and PCLMUL for the carry-less
// multiply that finds quoted stretches), which the AVX2 units need.
bool HasAvx2();

// True where the processor has AVX-512 with byte and word instructions (BW),
// its instructions on 256 and 128 bits (VL) and the compress of bytes (VBMI2),
// besides all that HasAvx2()
// asks for, and the system keeps the 512-bit registers' state.
bool HasAvx512();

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

// The same for AVX-512 (F, BW, VL, VBMI2) and all of AVX2's, for code called only
// where HasAvx512().
#if defined(__clang__)
#define RAWDATAFILE_AVX512_BEGIN                                                                              \
    _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512bw,avx512vl,avx512vbmi2,avx2,bmi,bmi2,lzcnt,pclmul,popcnt\"))), apply_to = function)")
#define RAWDATAFILE_AVX512_END _Pragma("clang attribute pop")
#else
#define RAWDATAFILE_AVX512_BEGIN \
    _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512bw,avx512vl,avx512vbmi2,avx2,bmi,bmi2,lzcnt,pclmul,popcnt\")")
#define RAWDATAFILE_AVX512_END _Pragma("GCC pop_options")
#endif
