#!/usr/bin/env bash
# Renews docs/window.png: the window after a click on the worked example, on a
# private X server with a window manager, frame included. Builds what it
# needs in build/ (or the build directory given as $1).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
"$here/scripts/deps.sh" build gui xtest
(cd "$here" && cmake --preset release -B "$build" >/dev/null)
cmake --build "$build" --target rawdatafile ui_screen_grab -j "$(nproc)" >/dev/null
# shellcheck source=SCRIPTDIR/../tests/ui/x-session.sh
source "$here/tests/ui/x-session.sh"

work=$(mktemp -d)
trap 'x_session_stop; rm -rf "$work"' EXIT

x_session_start "$work"
cd "$work"
cp "$here/tests/support/worked-example/TEST.TXT" TEST.TXT
cp "$here/tests/support/worked-example/TEMP.DAT" expected.dat
"$build/app/rawdatafile" >program.log 2>&1 &
app=$!
x_session_own "$app"
window=$(x_window_titled Form1)
x_click_button1 "$window"
x_wait_for_content TEMP.DAT expected.dat
# Pointer off the button, so that it is drawn as it rests; then one repaint.
xdotool mousemove 0 0
sleep 0.5

mkdir -p "$here/docs"
# shellcheck disable=SC2046
"$build/tests/ui/ui_screen_grab" $(x_frame_geometry "$window") "$here/docs/window.png"

x_keys "$window" alt+F4
x_wait 20 x_ended "$app"
wait "$app"
echo "wrote $here/docs/window.png"
