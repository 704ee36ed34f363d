#!/usr/bin/env bash
# Builds GoogleTest from Debian's sources with the toolchain file TOOLCHAIN and
# installs it into BUILD/googletest-install, where the cross presets look for it.
# Usage: googletest.sh TOOLCHAIN BUILD
set -euo pipefail
toolchain=$1
build=$2
cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/googletest-install" >/dev/null
cmake --build "$build/googletest" -j "$(nproc)" >/dev/null
cmake --install "$build/googletest" >/dev/null
