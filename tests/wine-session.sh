#!/bin/sh
# Wine's session for the test programs, in the prefix WINEPREFIX names.
# "start": a wineserver that stays until "stop", and the prefix made or
# brought up to date by wineboot, which also starts the session's own
# programs (services, the desktop). They would otherwise be started by the
# first test program and keep its output open, so that CTest would count
# that program as running until the last one ended. Here their output goes
# nowhere. "stop": the session ended.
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
