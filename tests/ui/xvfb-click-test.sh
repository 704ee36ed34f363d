#!/usr/bin/env bash
# The window program $1 as a user runs it, on a private X server with a window
# manager: started on a folder from elsewhere, a click on Button1 converts the
# worked example there (a file given as the folder is an error box and exit
# code 2), a bad value shows an error box and the window survives it, Enter
# and Space on the focused button press it, without a table a press shows a
# notice below the button that stays its few seconds as the focus moves, a
# long click shows the busy cursor (watched by $2, ui_cursor_watch), and
# closing the window ends the program with exit code 0: at rest, while a
# click waits for a named pipe's writer, and while a click converts a table
# that keeps coming, leaving TEMP.DAT as an interrupted run does.
set -euo pipefail
program=$1
cursor_watch=${2:-}
[ -n "$cursor_watch" ] || { echo "skipped: ui_cursor_watch was not built (libxfixes-dev)"; exit 77; }
for tool in Xvfb openbox xdotool xprop xwininfo cmp; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/x-session.sh
source "$here/x-session.sh"

work=$(mktemp -d)
trap 'x_session_stop; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*"
  echo "--- program output"
  cat "$work/program.log" 2>/dev/null || true
  exit 1
}

x_session_start "$work"
mkdir "$work/run"
cd "$work/run"
cp "$here/../support/worked-example/TEST.TXT" "$work/good.txt"
printf 'Name,Size,Count\r\n1,2,3\r\n4,x,6\r\n' >"$work/bad.txt"
# TEMP.DAT of each: every value, then the values before the bad one.
cp "$here/../support/worked-example/TEMP.DAT" "$work/good.dat"
printf '\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0' >"$work/bad.dat"

# Not a folder: an error box naming it, and exit code 2 once it is closed.
(cd / && exec "$program" "$work/good.txt") >"$work/program.log" 2>&1 &
app=$!
x_session_own "$app"
box=$(x_window_titled rawdatafile) || fail "no error box for a file given as the folder"
x_keys "$box" Return
x_wait 20 x_ended "$app" || fail "the program did not end after the usage error"
code=0
wait "$app" || code=$?
[ "$code" -eq 2 ] || fail "exit code $code after a file given as the folder"

# Starts the program from elsewhere with Qt's options "$@" and the folder;
# sets app and window.
start_window() {
  (cd / && exec "$program" "$@" "$work/run") >"$work/program.log" 2>&1 &
  app=$!
  x_session_own "$app"
  window=$(x_window_titled Form1) || fail "no window titled Form1"
}

# Closes the window and expects the program to end soon with exit code 0.
close_window() {
  local code=0
  x_keys "$window" alt+F4
  x_wait 3 x_ended "$app" || fail "the program did not end when its window was closed $1"
  wait "$app" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after closing the window $1"
}

cp "$work/good.txt" TEST.TXT
start_window
read -r x y _ < <(x_frame_geometry "$window")
[ "$x,$y" = 192,115 ] || fail "the window's frame is at $x,$y, not at 192,115"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 870x500' || fail "the window is not 870 x 500"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"

x_click_button1 "$window"
x_wait_for_content TEMP.DAT "$work/good.dat" || fail "TEMP.DAT of the worked example did not appear"
x_running "$app" || fail "the program ended after the click"

cp "$work/bad.txt" TEST.TXT
x_click_button1 "$window"
box=$(x_window_titled rawdatafile) || fail "no error box titled rawdatafile"
x_wait_for_content TEMP.DAT "$work/bad.dat" || fail "TEMP.DAT does not hold the values before the bad one"
x_keys "$box" Return
x_wait 20 sh -c "! xdotool search --onlyvisible --name '^rawdatafile\$'" || fail "the error box did not close"
x_running "$app" || fail "the program ended after the error"

cp "$work/good.txt" TEST.TXT
x_click_button1 "$window"
x_wait_for_content TEMP.DAT "$work/good.dat" || fail "the click after the error did not convert the mended table"

# Keys on the focused Button1, each converting a table of its own.
for key_value in Return:5 KP_Enter:6 space:7; do
  key=${key_value%:*}
  value=${key_value#*:}
  printf 'a\n%d\n' "$value" >TEST.TXT
  printf "\\$value\0\0\0" >"$work/key.dat"
  x_keys "$window" "$key"
  x_wait_for_content TEMP.DAT "$work/key.dat" || fail "$key on the focused Button1 did not press it"
done

# No table: Enter, Space and a click each say so just below Button1 for a few
# seconds, however the focus moves meanwhile (the button takes it back after
# its click; Tab then moves it on to the list).
rm TEST.TXT
read -r x y _ < <(x_geometry "$window")
read -r button_x button_y _ button_height < <(x_control_rect Button1)
notice_shown() {
  local id
  for id in $(x_tool_tips_of "$app"); do
    [ "$(x_geometry "$id" | cut -d' ' -f1,2)" = "$((x + button_x)) $((y + button_y + button_height))" ] && return 0
  done
  return 1
}
notice_gone() { ! notice_shown; }
for press in Return space click; do
  if [ "$press" = click ]; then
    x_click_button1 "$window"
    x_wait 20 notice_shown || fail "no notice below Button1 after a click without a table"
    x_keys "$window" Tab
  else
    x_keys "$window" "$press"
    x_wait 20 notice_shown || fail "no notice below Button1 after $press without a table"
  fi
  sleep 1
  notice_shown || fail "the notice after $press without a table did not stay"
  x_wait 20 notice_gone || fail "the notice after $press without a table did not go"
done

# A long click: the pointer over the button turns busy, then back.
{ echo value; seq 1 20000000; } >TEST.TXT
x_point_at_button1 "$window"
"$cursor_watch" 120000 >"$work/cursors.log" &
x_session_own $!
x_wait 20 test -s "$work/cursors.log" || fail "ui_cursor_watch printed nothing"
sleep 0.3
idle=$(tail -n 1 "$work/cursors.log")
before=$(wc -l <"$work/cursors.log")
x_click_button1 "$window"
back_to_idle() {
  [ "$(wc -l <"$work/cursors.log")" -gt "$before" ] && [ "$(tail -n 1 "$work/cursors.log")" = "$idle" ]
}
x_wait 60 back_to_idle || fail "the cursor did not change during the long click and back (cursors: $(tr '\n' ' ' <"$work/cursors.log"))"
[ "$(stat -c %s TEMP.DAT)" -eq 80000000 ] || fail "the long click did not convert the whole table"

close_window "at rest"

# A named pipe that no writer opens: the click waits, the window can be
# closed. Qt's options still apply before the folder.
cp TEMP.DAT "$work/earlier.dat"
rm TEST.TXT
mkfifo TEST.TXT
echo '* { font-size: 20pt; }' >"$work/large.qss"
start_window -stylesheet "$work/large.qss"
x_click_button1 "$window"
sleep 0.5
x_running "$app" || fail "the program ended during the click on a named pipe"
close_window "while a click waited for a named pipe's writer"
cmp -s TEMP.DAT "$work/earlier.dat" || [ ! -s TEMP.DAT ] ||
  fail "TEMP.DAT is neither the earlier file nor empty after the click on a named pipe was cut short"

# A table that keeps coming: the click converts until the window is closed.
start_window
{
  echo value
  while :; do seq 1 10000 || exit 0; sleep 0.05; done
} >TEST.TXT &
writer=$!
x_session_own "$writer"
x_click_button1 "$window"
x_wait 20 test -s TEMP.DAT || fail "the click on the table that keeps coming wrote nothing"
close_window "during a long click"
kill "$writer" 2>/dev/null || true
size=$(stat -c %s TEMP.DAT)
[ $((size % 4)) -eq 0 ] || fail "TEMP.DAT ends inside a cell ($size bytes) after the long click was cut short"
[ "$(od -An -tu4 -N12 TEMP.DAT | tr -s ' ')" = " 1 2 3" ] || fail "TEMP.DAT does not begin with the table's cells"
echo "window clicked, error shown and survived, keys pressed the button, notice shown without a table, busy cursor shown, closed with exit code 0 at rest, during a click on a named pipe and during a long click"
