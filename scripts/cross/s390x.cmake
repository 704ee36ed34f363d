# Cross build for s390x, big-endian: Debian's cross compiler, static programs
# run under qemu-user.
set(RAWDATAFILE_CROSS_TRIPLE s390x-linux-gnu)
set(RAWDATAFILE_CROSS_EMULATOR qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/Common.cmake)
