# shellcheck shell=bash
# Functions for driving the window program on a private X server; sourced by
# xvfb-click-test.sh and scripts/screenshot.sh. Every process started here is
# ended by x_session_stop, by its id.

x_session_pids=()

# Runs "$@" until it succeeds, at most about $1 seconds.
x_wait() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a free display and openbox on it; exports DISPLAY. Logs go
# to directory $1.
x_session_start() {
  local logs=$1 number
  : >"$logs/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  if ! x_wait 20 grep -q '^[0-9]' "$logs/display"; then
    echo "Xvfb did not start:" >&2
    cat "$logs/xvfb.log" >&2
    return 1
  fi
  number=$(head -n 1 "$logs/display")
  export DISPLAY=":$number"
  openbox --sm-disable >"$logs/openbox.log" 2>&1 &
  x_session_pids+=($!)
  if ! x_wait 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    echo "openbox did not start:" >&2
    cat "$logs/openbox.log" >&2
    return 1
  fi
}

# Makes process $1 one of the session's, ended with it (first, being the newest).
x_session_own() {
  x_session_pids+=("$1")
}

x_session_stop() {
  local index
  for ((index = ${#x_session_pids[@]} - 1; index >= 0; index--)); do
    kill "${x_session_pids[index]}" 2>/dev/null || true
    wait "${x_session_pids[index]}" 2>/dev/null || true
  done
  x_session_pids=()
}

# True while process $1 runs (a process that ended but is not yet waited for
# does not count).
x_running() {
  [ -e "/proc/$1" ] && ! grep -q ') Z' "/proc/$1/stat" 2>/dev/null
}

x_ended() {
  ! x_running "$1"
}

# Prints the id of the visible window titled exactly $1, waiting for it.
x_window_titled() {
  x_wait 20 xdotool search --onlyvisible --name "^$1\$" || return 1
  xdotool search --onlyvisible --name "^$1\$" | head -n 1
}

# Prints "X Y WIDTH HEIGHT" of window $1 on the screen, without a frame.
x_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# Prints "X Y WIDTH HEIGHT" of window $1 with the frame the window manager
# drew around it, on the screen.
x_frame_geometry() {
  local x y width height left right top bottom
  read -r x y width height < <(x_geometry "$1")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}

x_session_form="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/ui/fMain.ui"

# Prints the place of control $1 inside the main form, "x y width height",
# from the form's description.
x_control_rect() {
  python3 - "$x_session_form" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
form, name = sys.argv[1:]
rect = ET.parse(form).find(f".//widget[@name='{name}']/property[@name='geometry']/rect")
print(*(rect.find(side).text for side in ("x", "y", "width", "height")))
EOF
}

# Moves the pointer to the middle of Button1 of the main window $1.
x_point_at_button1() {
  local x y width height
  read -r x y width height < <(x_control_rect Button1)
  xdotool mousemove --window "$1" $((x + width / 2)) $((y + height / 2))
}

# Clicks Button1 of the main window $1.
x_click_button1() {
  x_point_at_button1 "$1"
  xdotool click 1
}

# Prints the ids of the visible tool tip windows of process $1.
x_tool_tips_of() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1"); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP' && echo "$id"
  done
  return 0
}

# Waits until file $1 holds exactly the bytes of file $2.
x_wait_for_content() {
  x_wait 20 cmp -s "$1" "$2"
}

# Presses keys $2... in window $1 after giving it the focus.
x_keys() {
  local window=$1
  shift
  xdotool windowactivate --sync "$window" key --clearmodifiers "$@"
}
