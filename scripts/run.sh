#!/usr/bin/env bash
# Installs what is missing, builds, and starts the tool in the current directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" build gui
(cd "$here" && cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" >/dev/null)
if [ -x "$here/build/app/rawdatafile" ]; then
  exec "$here/build/app/rawdatafile" "$@"
fi
exec "$here/build/app/rawdatafile-report" "$@"
