#!/usr/bin/env bash
# Installs what is missing, builds in Release in build-package/ with Debian's
# hardening flags, and writes the Debian package into dist/, in place of any
# older one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-package"
dist="$here/dist"
"$here/scripts/deps.sh" build gui package

echo "== package: build"
cd "$here"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DRAWDATAFILE_WITH_TESTS=OFF -DRAWDATAFILE_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$build/cpack"
(cd "$build" && cpack -B "$build/cpack")
mkdir -p "$dist"
rm -f "$dist"/*.deb
mv "$build"/cpack/*.deb "$dist/"
echo "wrote $(ls "$dist"/*.deb)"
