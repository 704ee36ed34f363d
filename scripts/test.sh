#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite (the data
# tests on every way through the conversion among them), the Debian
# package's checks, the sanitizer build, the fuzzer, the data tests built
# for s390x and arm64 and run under qemu-user, and what builds for Windows
# run under wine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/deps.sh" build gui xtest fuzz cross windows

echo "== build and test"
cd "$here"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== Debian package"
bash "$here/scripts/package.sh"
bash "$here/scripts/check-package.sh"

echo "== sanitizers"
bash "$here/scripts/sanitize.sh"

echo "== fuzzing"
bash "$here/scripts/fuzz.sh"

echo "== cross builds"
bash "$here/scripts/cross-test.sh"

echo "== Windows"
bash "$here/scripts/windows.sh"
