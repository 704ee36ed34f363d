# Cross build for arm64, which has neither SSE2 nor AVX2: Debian's cross
# compiler, static programs run under qemu-user.
set(RAWDATAFILE_CROSS_TRIPLE aarch64-linux-gnu)
set(RAWDATAFILE_CROSS_EMULATOR qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/Common.cmake)
