#!/usr/bin/env bash
# Builds for x86-64 Windows what needs no runtime on the system (the rule, its
# fast readers, the report's lines) with Debian's mingw-w64, statically
# linked, and runs its test programs under wine, each whole under one start of
# wine, in a wine prefix of the build's own (made by the first run).
# GoogleTest is built for Windows from Debian's sources. Builds in
# build-windows/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/deps.sh" build windows
cd "$here"

echo "== windows: GoogleTest"
"$here/scripts/cross/googletest.sh" "$here/scripts/cross/mingw-w64.cmake" "$here/build-windows"

# The project in build-windows/project, from the preset windows.
echo "== windows: build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

echo "== windows: test under wine"
ctest --preset windows -j "$jobs"
