#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs it; any sanitizer report fails the run.
# RAWDATAFILE_WITH_GUI=OFF leaves out the window program and its tests (the
# preset sanitize-console).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
preset=sanitize
groups=(build gui)
if [ "${RAWDATAFILE_WITH_GUI:-ON}" = OFF ]; then
  preset=sanitize-console
  groups=(build)
fi
"$here/scripts/deps.sh" "${groups[@]}"
cd "$here"

echo "== sanitizers: build"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"

# The sanitizers' options and the tests left out are the test preset's.
echo "== sanitizers: test"
ctest --preset "$preset" -j "$jobs"
