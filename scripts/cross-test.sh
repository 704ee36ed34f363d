#!/usr/bin/env bash
# Builds the data library and its tests for s390x (big-endian) and arm64
# (neither SSE2 nor AVX2) with Debian's cross compilers, statically linked,
# and runs them under qemu-user, so that the branches an x86-64 build leaves
# out are built and run too. GoogleTest is built for each from Debian's
# sources. Builds in build-cross/; CROSS_TARGETS picks the targets
# (default: "s390x aarch64").
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
targets=${CROSS_TARGETS:-s390x aarch64}
"$here/scripts/deps.sh" build cross
cd "$here"

for target in $targets; do
  toolchain="$here/scripts/cross/$target.cmake"
  [ -f "$toolchain" ] || { echo "cross-test.sh: unknown target '$target'" >&2; exit 2; }
  build="$here/build-cross/$target"

  echo "== cross $target: GoogleTest"
  "$here/scripts/cross/googletest.sh" "$toolchain" "$build"

  # The project in $build/project, from the preset cross-$target.
  echo "== cross $target: build"
  cmake --preset "cross-$target" >/dev/null
  cmake --build --preset "cross-$target" -j "$jobs"

  echo "== cross $target: test"
  ctest --preset "cross-$target" -j "$jobs"
done
