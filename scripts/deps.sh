#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages of the named groups that are missing.
# Groups: build gui xtest fuzz cross windows compare npm package. Without arguments: build gui.
# npm is a group of its own: where node comes from elsewhere, it ships npm itself.
set -euo pipefail

declare -A GROUP=(
  [build]="g++ cmake make googletest libgtest-dev libbenchmark-dev strace python3"
  [gui]="qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core"
  [xtest]="xvfb xdotool openbox x11-utils libxfixes-dev"
  [fuzz]="clang-14 libclang-rt-14-dev"
  [cross]="g++-s390x-linux-gnu g++-aarch64-linux-gnu qemu-user googletest"
  [windows]="g++-mingw-w64-x86-64-posix wine wine64 googletest wixl msitools"
  [compare]="python3 python3-numpy python3-pandas gnuplot-nox time gcc nodejs r-base-core r-cran-data.table"
  [npm]="npm"
  [package]="dpkg-dev lintian desktop-file-utils appstream man-db groff-base python3"
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build gui)

missing=()
for group in "${groups[@]}"; do
  [ -n "${GROUP[$group]+x}" ] || { echo "deps.sh: unknown group '$group'" >&2; exit 2; }
  for package in ${GROUP[$group]}; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "deps.sh: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
