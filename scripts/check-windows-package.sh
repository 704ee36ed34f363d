#!/usr/bin/env bash
# Checks the Windows packages in dist/ that scripts/windows.sh writes, under
# wine in the Windows build's prefix. The zip holds exactly the programs that
# the build made (rawdatafile-report.exe, and rawdatafile.exe where the build
# has the window), README.txt and LICENSE.txt, and the console tool unpacked
# from it gives the worked example's report and TEMP.DAT. The installer puts
# the same files into Program Files\rawdatafile, its version into
# Add/Remove Programs and the window, where there is one, into the Start menu;
# the console tool installed works on the worked example in C:\tables; an
# installer of the next version takes the place of this one, this one then
# refuses to install, and uninstalling leaves nothing behind.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-windows/project"
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
# The installer's shortcuts make no menu entries on the host's desktop.
export WINEDLLOVERRIDES=winemenubuilder.exe=d

fail() { echo "check-windows-package.sh: $*" >&2; exit 1; }
# wine's reg and msiinfo end their lines in CR LF, and the report's line ends
# are the build's own tests' concern: output is compared without its CRs.
text() { tr -d '\r'; }

zips=("$here"/dist/rawdatafile-*-windows-x86_64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "dist/ should hold one Windows zip: ${zips[*]}"
zip=${zips[0]}
version=${zip##*/rawdatafile-}
version=${version%-windows-x86_64.zip}
msi="$here/dist/rawdatafile-$version-windows-x86_64.msi"
[ -f "$msi" ] || fail "no $msi beside $zip"

expected="LICENSE.txt README.txt rawdatafile-report.exe"
if find "$build" \( -path "$build/packaging" -o -path "$WINEPREFIX" \) -prune -o -name rawdatafile.exe -print | grep -q .; then
  expected="$expected rawdatafile.exe"
fi
listing() { LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }

scratch=$(mktemp -d)
products=()
cleanup() {
  for product in "${products[@]}"; do wine msiexec /x "$product" /qn >/dev/null 2>&1 || true; done
  rm -rf "$scratch" "$WINEPREFIX/drive_c/tables"
}
trap cleanup EXIT
example="$here/tests/support/worked-example"

# runs_worked_example PROGRAM FOLDER WINDOWS-FOLDER: PROGRAM on the worked
# example's TEST.TXT in FOLDER, which it is given as WINDOWS-FOLDER.
runs_worked_example() {
  mkdir -p "$2"
  cp "$example/TEST.TXT" "$2/"
  wine "$1" "$3" | text >"$2/report.txt" || fail "$1 $3 failed"
  cmp "$example/report.txt" "$2/report.txt" || fail "$1: unexpected report: $(cat "$2/report.txt")"
  cmp "$example/TEMP.DAT" "$2/TEMP.DAT" || fail "$1: unexpected TEMP.DAT"
}

echo "== windows package: the zip"
[ "$(unzip -Z1 "$zip" | listing)" = "$expected" ] || fail "$(basename "$zip") holds $(unzip -Z1 "$zip" | listing), not $expected"
unpacked="$scratch/unpacked"
unzip -q "$zip" -d "$unpacked"
cmp "$here/README.md" "$unpacked/README.txt" || fail "README.txt is not README.md"
tail -n +4 "$unpacked/LICENSE.txt" | cmp - "$here/packaging/license-terms.txt" || fail "LICENSE.txt does not end in the license's terms"
answer=$(wine "$unpacked/rawdatafile-report.exe" --version | text)
[ "$answer" = "rawdatafile-report $version" ] || fail "--version answers '$answer', the zip's name has $version"
runs_worked_example "$unpacked/rawdatafile-report.exe" "$scratch/work" "$(winepath -w "$scratch/work")"

echo "== windows package: the installer"
property() { msiinfo export "$1" Property | text | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
[ "$(property "$msi" ProductVersion)" = "$version" ] || fail "the installer's version is not $version"
product=$(property "$msi" ProductCode)
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
registered_version() { wine reg query "$uninstall_key\\$1" /v DisplayVersion 2>/dev/null | text | awk '$1 == "DisplayVersion" { print $3 }'; }
installed="$WINEPREFIX/drive_c/Program Files/rawdatafile"
window_name=$(sed -n 's/^Name=//p' "$here/packaging/rawdatafile.desktop")
shortcuts() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name "$window_name.lnk"; }
installs() {
  wine msiexec /i "$(winepath -w "$1")" /qn || fail "$(basename "$1") did not install"
  [ "$(ls "$installed" | listing)" = "$expected" ] || fail "Program Files\\rawdatafile holds $(ls "$installed" | listing), not $expected"
  local count
  count=$(shortcuts | wc -l)
  case "$expected" in
    *rawdatafile.exe*) [ "$count" -eq 1 ] || fail "the Start menu has $count entries '$window_name', not one" ;;
    *) [ "$count" -eq 0 ] || fail "a Start menu entry '$window_name' without the window" ;;
  esac
}

products+=("$product")
installs "$msi"
for file in $expected; do cmp "$unpacked/$file" "$installed/$file" || fail "the installed $file is not the zip's"; done
[ "$(registered_version "$product")" = "$version" ] || fail "Add/Remove Programs has no rawdatafile $version"
runs_worked_example 'C:\Program Files\rawdatafile\rawdatafile-report.exe' "$WINEPREFIX/drive_c/tables" 'C:\tables'

echo "== windows package: an upgrade, then the uninstaller"
# The next version: this installer with another version and ProductCode, and
# the version in its Upgrade table's rows, as wixl writes them for it: the
# versions below it are replaced, those from it up refuse it.
IFS=. read -r major minor patch <<<"$version"
next_version="$major.$minor.$((patch + 1))"
next_product="{$(tr a-z A-Z </proc/sys/kernel/random/uuid)}"
next="$scratch/next.msi"
cp "$msi" "$next"
upgrade_code=$(property "$msi" UpgradeCode)
for query in \
  "UPDATE Property SET Value = '$next_version' WHERE Property = 'ProductVersion'" \
  "UPDATE Property SET Value = '$next_product' WHERE Property = 'ProductCode'" \
  "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'" \
  "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('$upgrade_code', '$next_version', 1, 'WIX_UPGRADE_DETECTED')" \
  "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_DOWNGRADE_DETECTED'" \
  "INSERT INTO Upgrade (UpgradeCode, VersionMin, Attributes, ActionProperty) VALUES ('$upgrade_code', '$next_version', 2, 'WIX_DOWNGRADE_DETECTED')"; do
  msibuild "$next" -q "$query"
done
msibuild "$next" -s "rawdatafile $next_version" "$(property "$msi" Manufacturer)" "x64;1033" "{$(tr a-z A-Z </proc/sys/kernel/random/uuid)}"
[ "$(msiinfo export "$next" Upgrade | text | tail -n +4 | wc -l)" -eq 2 ] || fail "the next version's Upgrade table: $(msiinfo export "$next" Upgrade)"
products+=("$next_product")
installs "$next"
[ "$(registered_version "$next_product")" = "$next_version" ] || fail "Add/Remove Programs has no rawdatafile $next_version after the upgrade"
[ -z "$(registered_version "$product")" ] || fail "rawdatafile $version is still registered after the upgrade"
if wine msiexec /i "$(winepath -w "$msi")" /qn 2>/dev/null; then fail "rawdatafile $version installed over $next_version"; fi
[ "$(registered_version "$next_product")" = "$next_version" ] || fail "rawdatafile $next_version is gone after a refused downgrade"

wine msiexec /x "$(winepath -w "$next")" /qn || fail "the uninstaller failed"
[ ! -e "$installed" ] || fail "Program Files\\rawdatafile is left after uninstalling: $(ls "$installed")"
[ -z "$(registered_version "$next_product")" ] || fail "rawdatafile is still in Add/Remove Programs after uninstalling"
[ -z "$(shortcuts)" ] || fail "the Start menu entry is left after uninstalling"
echo "windows package: $(basename "$zip") and $(basename "$msi") passed"
