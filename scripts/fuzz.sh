#!/usr/bin/env bash
# Builds the differential fuzz target with clang and runs it for a bounded time
# (FUZZ_SECONDS, default 120). Fails on any difference between the data
# library and the list-based oracle, and on any sanitizer report; the failing
# input is kept in build-fuzz/artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-fuzz"
seconds=${FUZZ_SECONDS:-120}
"$here/scripts/deps.sh" build fuzz

echo "== fuzz: build"
cd "$here"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The target works in a private directory of its own, so every path is absolute.
corpus="$here/fuzz/corpus-run"
artifacts="$build/artifacts"
log="$build/fuzz.log"
mkdir -p "$corpus" "$artifacts"

echo "== fuzz: ${seconds}s"
status=0
"$build/fuzz/rawdatafile_fuzz" "$corpus" "$here/fuzz/corpus" \
  -dict="$here/fuzz/rawdatafile.dict" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1 \
  >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz: failed (exit $status); input kept in $artifacts/" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$log"
