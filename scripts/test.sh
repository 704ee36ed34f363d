#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the suite
# again on each conversion path, the Debian package's checks, the sanitizer
# build and the fuzzer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$here/scripts/deps.sh" build gui xtest fuzz

echo "== build and test"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j "$jobs"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"

# The data tests once more on each other path through the conversion.
for path in plain swar blocks; do
  echo "== data tests, $path path"
  RAWDATAFILE_PATH=$path ctest --test-dir "$here/build" -L data --output-on-failure -j "$jobs"
done
for chunk in 1 3 17; do
  echo "== data tests, parallel path with $chunk-byte chunks"
  RAWDATAFILE_THREADS=4 RAWDATAFILE_CHUNK_BYTES=$chunk \
    ctest --test-dir "$here/build" -L data --output-on-failure -j "$jobs"
done
echo "== data tests, one thread"
RAWDATAFILE_THREADS=1 ctest --test-dir "$here/build" -L data --output-on-failure -j "$jobs"

echo "== Debian package"
bash "$here/scripts/package.sh"
bash "$here/scripts/check-package.sh"

if [ -f "$here/scripts/sanitize.sh" ]; then
  echo "== sanitizers"
  bash "$here/scripts/sanitize.sh"
fi
if [ -f "$here/scripts/fuzz.sh" ]; then
  echo "== fuzzing"
  bash "$here/scripts/fuzz.sh"
fi
