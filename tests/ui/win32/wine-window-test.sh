#!/usr/bin/env bash
# The Windows window program as a user runs it, under wine on a private X
# server with a window manager, read back from another Windows process (the
# probe, window_probe.exe): its layout is fMain.ui's; --help and --version
# answer on standard output and a folder that is none is an error box and
# exit code 2; a click on Button1 lists the worked example's report (each
# line copied with Ctrl+C); a bad value shows an error box and the next click
# works; without a table a notice says so and goes; 20,000,000 rows are
# listed in about 4 bytes a row, reached by End, Home, PageDown and typing;
# a long click shows the busy cursor; closing the window at rest or during a
# long click ends the program within a few seconds with exit code 0,
# TEMP.DAT holding whole cells.
# The busy cursor is watched by CURSOR_WATCH, ui_cursor_watch built for this
# machine.
# Usage: wine-window-test.sh PROGRAM PROBE FORM_UI WINEPREFIX CURSOR_WATCH
set -euo pipefail
program=$1
probe=$2
form_ui=$3
export WINEPREFIX=$4 WINEDEBUG=-all
cursor_watch=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../x-session.sh
source "$here/../x-session.sh"

work=$(mktemp -d)
# The wine server goes first, so that its programs do not outlive the display.
trap 'wineserver -k 2>/dev/null || true; x_session_stop; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*"
  echo "--- program output"
  cat "$work/program.log" 2>/dev/null || true
  exit 1
}

ask() { wine "$probe" "$@" | tr -d '\r'; }
# Whether the list holds $1 lines; whether Button1 takes no clicks.
lists() { [ "$(ask list | cut -d' ' -f1)" = "$1" ]; }
busy() { [ "$(ask button)" = disabled ]; }

x_session_start "$work"
mkdir "$work/run"
cd "$work/run"
example="$here/../../support/worked-example"

# The answers on the command line, with no window.
wine "$program" --help >"$work/help.txt" || fail "--help did not exit with 0"
grep -q '^Usage: rawdatafile \[FOLDER | --help | --version\]' "$work/help.txt" || fail "--help printed $(cat "$work/help.txt")"
[ "$(wine "$program" --version)" = "rawdatafile 1.0.0" ] || fail "--version did not answer"

# Not a folder: an error box naming it, and exit code 2 once it is closed.
wine "$program" "$example/TEST.TXT" >"$work/program.log" 2>&1 &
app=$!
x_session_own "$app"
x_window_titled rawdatafile >/dev/null || fail "no error box for a file given as the folder"
ask errorbox | grep -q "is not a folder" || fail "the error box says $(ask errorbox)"
ask dismiss
x_wait 20 x_ended "$app" || fail "the program did not end after the usage error"
code=0
wait "$app" || code=$?
[ "$code" -eq 2 ] || fail "exit code $code after a file given as the folder"

# Starts the window on the folder run, from elsewhere, with the settings
# "$@" (NAME=VALUE) in its environment; sets app and window.
start_window() {
  (cd / && exec env "$@" wine "$program" "$work/run") >"$work/program.log" 2>&1 &
  app=$!
  x_session_own "$app"
  window=$(x_window_titled Form1) || fail "no window titled Form1"
  x_wait 20 ask layout || fail "the probe does not find the form"
}

# The current line after keys $@, copied with Ctrl+C.
line_after() {
  xdotool windowactivate --sync "$window" key --clearmodifiers "$@" ctrl+c
  sleep 0.3
  ask clipboard
}

cp "$example/TEST.TXT" TEST.TXT
start_window

# The layout is fMain.ui's: the client area, each control's place and the tab order.
python3 - "$form_ui" >"$work/layout.ui" <<'PY'
import sys, xml.etree.ElementTree as T
form = T.parse(sys.argv[1]).getroot().find("widget")
def rect(widget):
    r = widget.find("property[@name='geometry']/rect")
    return [r.find(k).text for k in ("x", "y", "width", "height")]
print("Form1", *rect(form)[2:])
for widget in form.findall("widget"):
    print(widget.get("name"), *rect(widget))
print("tab Button ListBox")
PY
ask layout >"$work/layout.window"
diff "$work/layout.ui" "$work/layout.window" || fail "the window's layout is not fMain.ui's"

x_click_button1 "$window"
x_wait_for_content TEMP.DAT "$example/TEMP.DAT" || fail "TEMP.DAT of the worked example did not appear"
x_wait 20 lists 5 || fail "the list does not hold the report's 5 lines"
: >"$work/listed.txt"
x_keys "$window" Tab
for key in Home Down Down Down Down; do line_after "$key" >>"$work/listed.txt"; done
cmp "$example/report.txt" "$work/listed.txt" || fail "the list is not the worked example's report: $(cat "$work/listed.txt")"

# A bad value: the error box, no report, and the next click works.
printf 'Name,Size,Count\r\n1,2,3\r\n4,x,6\r\n' >TEST.TXT
x_click_button1 "$window"
x_window_titled rawdatafile >/dev/null || fail "no error box titled rawdatafile"
[ "$(ask errorbox)" = "$(printf "rawdatafile\n'x' is not a valid integer value (TEST.TXT, line 3)")" ] ||
  fail "the error box says $(ask errorbox)"
[ "$(ask list)" = "0 -1" ] || fail "a report is listed after the error: $(ask list)"
ask dismiss
x_wait 20 sh -c "! xdotool search --onlyvisible --name '^rawdatafile\$'" || fail "the error box did not close"
x_running "$app" || fail "the program ended after the error"
cp "$example/TEST.TXT" TEST.TXT
x_click_button1 "$window"
x_wait_for_content TEMP.DAT "$example/TEMP.DAT" || fail "the click after the error did not convert the mended table"
x_wait 20 lists 5 || fail "the click after the error listed no report"

# No table: a notice naming it, which goes after its few seconds.
rm TEST.TXT
x_click_button1 "$window"
xdotool mousemove --window "$window" 5 5
notice_shown() { ask notice 2>/dev/null | grep -q '^No table .*TEST.TXT; the report is empty$'; }
notice_gone() { ! notice_shown; }
x_wait 20 notice_shown || fail "no notice after a click without a table"
x_wait 20 notice_gone || fail "the notice did not go"

# 20,000,000 rows: the list's memory, and End, Home, PageDown and typing on it.
{ echo value; seq 1 20000000; } >TEST.TXT
before=$(ask memory)
x_click_button1 "$window"
x_wait 120 lists 20000003 || fail "the list does not hold the 20,000,003 lines of the report"
after=$(ask memory)
per_row=$(( (after - before) * 100 / 20000000 ))
echo "list of 20,000,000 rows: working set $((before / 1048576)) MiB before the click, $((after / 1048576)) MiB after, $((per_row / 100)).$(printf %02d $((per_row % 100))) bytes a row"
[ "$per_row" -le 800 ] || fail "the list takes $per_row hundredths of a byte a row"
x_keys "$window" Tab
[ "$(line_after End)" = "Data[19999999][0]=20000000" ] || fail "End did not reach the last line"
[ "$(line_after Home)" = "DataCount=20000000" ] || fail "Home did not reach the first line"
read -r _ current < <(ask list)
x_keys "$window" Next
read -r _ paged < <(ask list)
[ "$paged" -gt "$current" ] || fail "PageDown did not move on from line $current"
[ "$(line_after D a t a bracketleft 1 2 3 4 5 6 7)" = "Data[1234567][0]=1234568" ] || fail "typing 'Data[1234567' did not reach its line"
close_window() {
  x_keys "$window" alt+F4
  x_wait 3 x_ended "$app" || fail "the program did not end within 3 s of closing the window $1"
}
close_window "at rest"

# A long click, the large table read a byte a chunk: the pointer over the
# button turns busy, the button takes no clicks, the window can be closed, and
# the program ends within a few seconds with exit code 0, TEMP.DAT holding
# whole cells from the first.
start_window RAWDATAFILE_CHUNK_BYTES=1
xdotool mousemove --window "$window" $((584 + 37)) $((24 + 12))
"$cursor_watch" 60000 >"$work/cursors.log" &
x_session_own $!
x_wait 20 test -s "$work/cursors.log" || fail "ui_cursor_watch printed nothing"
sleep 0.3
idle=$(tail -n 1 "$work/cursors.log")
x_click_button1 "$window"
x_wait 5 busy || fail "Button1 takes clicks during the long click"
cursor_changed() { [ "$(tail -n 1 "$work/cursors.log")" != "$idle" ]; }
x_wait 5 cursor_changed || fail "the cursor did not turn busy during the long click"
xdotool mousemove --window "$window" 200 200
sleep 0.5
cursor_changed || fail "the cursor over the list is not busy during the long click"
busy || fail "the long click ended within a second"
close_window "during a long click"
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after closing the window during a long click"
size=$(stat -c %s TEMP.DAT)
[ $((size % 4)) -eq 0 ] || fail "TEMP.DAT ends inside a cell ($size bytes) after the long click was cut short"
[ "$size" -eq 0 ] || [ "$(od -An -tu4 -N12 TEMP.DAT | tr -s ' ')" = " 1 2 3" ] || fail "TEMP.DAT does not begin with the table's cells"
echo "layout as fMain.ui, --help and --version answered, usage error boxed, worked example listed, error shown and survived, notice shown and gone, 20 M rows listed and reached by keys, busy cursor shown, closed at rest and during a long click"
