# What the cross builds share: the compiler and libraries of the target's
# Debian cross packages, static linking, so that the emulator needs no target
# libraries, and the emulator for CTest and the tests' discovery. The target's
# file sets RAWDATAFILE_CROSS_TRIPLE and RAWDATAFILE_CROSS_EMULATOR, and may
# set CMAKE_SYSTEM_NAME (Linux otherwise) and the suffix of the compilers'
# names, RAWDATAFILE_CROSS_COMPILER_SUFFIX.
if(NOT CMAKE_SYSTEM_NAME)
  set(CMAKE_SYSTEM_NAME Linux)
endif()
set(CMAKE_C_COMPILER ${RAWDATAFILE_CROSS_TRIPLE}-gcc${RAWDATAFILE_CROSS_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${RAWDATAFILE_CROSS_TRIPLE}-g++${RAWDATAFILE_CROSS_COMPILER_SUFFIX})
set(CMAKE_FIND_ROOT_PATH /usr/${RAWDATAFILE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest is built for the target into a folder of the build, named by CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RAWDATAFILE_CROSS_EMULATOR})
