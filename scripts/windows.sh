#!/usr/bin/env bash
# Builds the data library, the console tool and the window for x86-64 Windows
# with Debian's mingw-w64, statically linked, runs their test programs under
# wine, each whole under one start of wine, in a wine prefix of the build's
# own (made by the first run), the console tool on the worked example and the
# window on a private X server; writes the zip and the installer into dist/
# and checks them there. GoogleTest is built for Windows from Debian's
# sources. Builds in build-windows/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/deps.sh" build windows xtest
cd "$here"

echo "== windows: GoogleTest"
"$here/scripts/cross/googletest.sh" "$here/scripts/cross/mingw-w64.cmake" "$here/build-windows"

# The project in build-windows/project, from the preset windows.
echo "== windows: build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

echo "== windows: test under wine"
ctest --preset windows -j "$jobs"

# The console tool on the worked example, in a folder of its own: the report
# and TEMP.DAT as on Linux.
echo "== windows: the worked example under wine"
example="$here/tests/support/worked-example"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$example/TEST.TXT" "$folder/"
# The first run makes TEMP.DAT, the second finds it and makes it anew.
for _ in 1 2; do
  WINEPREFIX="$here/build-windows/project/wine-prefix" WINEDEBUG=-all \
    wine "$here/build-windows/project/app/rawdatafile-report.exe" "$folder" >"$folder/report.txt"
  cmp "$example/report.txt" "$folder/report.txt"
  cmp "$example/TEMP.DAT" "$folder/TEMP.DAT"
done
# Nothing else is left in the folder.
[ "$(ls "$folder" | tr '\n' ' ')" = "TEMP.DAT TEST.TXT report.txt " ]

# The window under wine on a private X server with a window manager: clicked,
# typed into and closed as a user would, read back by the probe
# (tests/ui/win32/wine-window-test.sh), its cursor by ui_cursor_watch, built
# for this machine. The wine server of the tests above is
# waited for, so that the session's programs all run on the new display.
echo "== windows: the window under wine"
project="$here/build-windows/project"
g++ -O2 -o "$project/ui_cursor_watch" "$here/tests/ui/CursorWatch.cpp" -lX11 -lXfixes
WINEPREFIX="$project/wine-prefix" wineserver -w
bash "$here/tests/ui/win32/wine-window-test.sh" "$project/app/rawdatafile.exe" \
  "$project/tests/ui/win32/window_probe.exe" "$here/ui/fMain.ui" "$project/wine-prefix" "$project/ui_cursor_watch"

# The packages that the build made, the zip and the installer, into dist/ in
# place of older ones, and their checks.
echo "== windows: the zip and the installer"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$here/build-windows/project/CMakeCache.txt")
mkdir -p "$here/dist"
rm -f "$here"/dist/rawdatafile-*-windows-x86_64.zip "$here"/dist/rawdatafile-*-windows-x86_64.msi
cp "$here/build-windows/project/packaging/windows/rawdatafile-$version-windows-x86_64.zip" \
  "$here/build-windows/project/packaging/windows/rawdatafile-$version-windows-x86_64.msi" "$here/dist/"
bash "$here/scripts/check-windows-package.sh"
