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
# The preset takes CPPFLAGS, CXXFLAGS and LDFLAGS from the environment.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"

rm -rf "$build/cpack"
cpack --preset package
mkdir -p "$dist"
rm -f "$dist"/*.deb
mv "$build"/cpack/*.deb "$dist/"
echo "wrote $(ls "$dist"/*.deb)"
