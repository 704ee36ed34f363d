#!/bin/sh
# Wine's session for the test programs, in the prefix WINEPREFIX names.
# "start": a wineserver that stays until "stop", and the prefix made or
# brought up to date by wineboot, which also starts the session's own
# programs (services, the desktop), their output going nowhere. Test
# programs started together on a session that one of them began were seen
# to be counted by CTest until the last of them ended. "stop": the session
# ended.
set -eu
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot --init </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k
    ;;
esac
