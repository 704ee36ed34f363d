#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs it; any sanitizer report fails the run.
# RAWDATAFILE_WITH_GUI=OFF leaves out the window program and its tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-sanitize"
jobs=$(nproc)
gui=${RAWDATAFILE_WITH_GUI:-ON}
groups=(build)
[ "$gui" = OFF ] || groups+=(gui)
"$here/scripts/deps.sh" "${groups[@]}"

echo "== sanitizers: build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAWDATAFILE_SANITIZE=ON \
  -DRAWDATAFILE_WITH_GUI="$gui" -DRAWDATAFILE_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

echo "== sanitizers: test"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The variants of the data tests run in the plain build only, and so does
# the window program in a real X session, which leaks inside libdbus as it
# connects to the session bus.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^ui\.xvfb_click$' -LE data-variant
