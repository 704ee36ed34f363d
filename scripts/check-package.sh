#!/usr/bin/env bash
# Checks the Debian package in dist/ that scripts/package.sh writes: lintian
# finds no error or warning, the desktop entry and the AppStream metadata
# validate, the icons are those make-icon.py draws, the manual pages render
# without warnings, and the console tool unpacked from it gives the worked
# example's report and TEMP.DAT.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" package

fail() { echo "check-package.sh: $*" >&2; exit 1; }

debs=("$here"/dist/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "dist/ should hold one .deb: ${debs[*]}"
deb=${debs[0]}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"

echo "== package: lintian"
lintian --fail-on error,warning --info "$deb"

echo "== package: desktop entry and AppStream metadata"
hints=$(desktop-file-validate "$root/usr/share/applications/rawdatafile.desktop") || fail "$hints"
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
appstreamcli validate --no-net --strict "$root"/usr/share/metainfo/*.metainfo.xml

echo "== package: icons"
python3 "$here/packaging/make-icon.py" "$scratch/icons"
(cd "$scratch/icons" && find . -type f) | while read -r icon; do
  cmp "$scratch/icons/$icon" "$root/usr/share/icons/hicolor/$(dirname "$icon")/apps/$(basename "$icon")" ||
    fail "packaged icon $icon differs from make-icon.py's drawing; run packaging/make-icon.py"
done

echo "== package: manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

echo "== package: the console tool on the worked example"
report="$root/usr/bin/rawdatafile-report"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$report" --version)" = "rawdatafile-report $version" ] || fail "--version does not give the package's $version"
mkdir "$scratch/work"
cd "$scratch/work"
example="$here/tests/support/worked-example"
cp "$example/TEST.TXT" .
"$report" >report.txt
cmp "$example/report.txt" report.txt || fail "unexpected report: $(cat report.txt)"
cmp "$example/TEMP.DAT" TEMP.DAT || fail "unexpected TEMP.DAT"
echo "package: $(basename "$deb") passed"
