# Cross build for x86-64 Windows: Debian's mingw-w64 compilers of the posix
# thread model (std::thread), static programs (libstdc++, libgcc and
# winpthread linked in) run under wine, in a prefix of the build's own that
# the first run makes, with no debug channels, whose notes would mix with the
# programs' output.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RAWDATAFILE_CROSS_TRIPLE x86_64-w64-mingw32)
set(RAWDATAFILE_CROSS_COMPILER_SUFFIX -posix)
set(RAWDATAFILE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(RAWDATAFILE_CROSS_EMULATOR env WINEPREFIX=${RAWDATAFILE_WINE_PREFIX} WINEDEBUG=-all wine)
include(${CMAKE_CURRENT_LIST_DIR}/Common.cmake)
