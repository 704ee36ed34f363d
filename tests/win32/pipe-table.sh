#!/bin/sh
# A FIFO as TEST.TXT, which wine opens as a pipe at its path in the folder:
# the console tool reads it in order to its end, whatever comes when; cut
# short by Ctrl+C (wine hands a SIGINT to the console's handlers) or ended
# (SIGKILL) while it waits for more of it, the run leaves TEMP.DAT as it was
# or holding the new values so far, and no other file in the folder. A
# device as TEST.TXT is read as far as it goes.
# Arguments: the emulator's command, the tool.
set -eu
emulator=$1 tool=$2
folder=$(mktemp -d) streams=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2>/dev/null; rm -rf "$folder" "$streams"' EXIT
fail() { echo "pipe-table: $*" >&2; exit 1; }

# A table of one column, 1 to 40000, whose first part is more than a pipe
# holds (64 KiB): once its write returns, the tool is reading the table.
rows=40000
seq 1 "$rows" | sed 's/$/\r/' >"$streams/body"
head -c 150000 "$streams/body" >"$streams/first"
tail -c +150001 "$streams/body" >"$streams/rest"
{
  printf 'DataCount=%s\nFieldCount=1\n\n' "$rows"
  seq 1 "$rows" | awk '{ printf "Data[%d][0]=%d\n", NR - 1, $1 }'
} >"$streams/report"
cells() { od -An -v -td4 -w4 "$1" | tr -d ' '; }

# The tool started in the folder, the FIFO's end of this script not passed
# on; the table's header and its first part written.
start() {
  exec 3<>"$folder/TEST.TXT"
  (cd "$folder" && exec $emulator "$tool" >"$streams/out" 2>"$streams/err" 3>&-) &
  pid=$!
  printf 'a\r\n' >&3
  cat "$streams/first" >&3
}
only_the_files() {
  [ "$(ls -A "$folder" | tr '\n' ' ')" = "TEMP.DAT TEST.TXT " ] || fail "$1: left $(ls -A "$folder")"
}

mkfifo "$folder/TEST.TXT"

# Read to its end: the rest comes while the tool reads, then the writer goes.
start
cat "$streams/rest" >&3
exec 3>&-
wait "$pid" || fail "read: exit code $?"
pid=
cmp "$streams/report" "$streams/out" || fail "read: the report differs"
[ "$(cells "$folder/TEMP.DAT")" = "$(seq 1 "$rows")" ] || fail "read: TEMP.DAT differs"
only_the_files read

# Cut short while the table's end has not come.
cp "$folder/TEMP.DAT" "$streams/earlier"
for cut in INT KILL; do
  start
  kill -s "$cut" "$pid"
  code=0
  wait "$pid" || code=$?
  pid=
  exec 3>&-
  # STATUS_CONTROL_C_EXIT's low byte, or the signal's end.
  case $cut in INT) expected=58 ;; KILL) expected=137 ;; esac
  [ "$code" = "$expected" ] || fail "$cut: exit code $code"
  if ! cmp -s "$streams/earlier" "$folder/TEMP.DAT"; then
    left=$(cells "$folder/TEMP.DAT" | wc -l)
    [ $(($(stat -c %s "$folder/TEMP.DAT") % 4)) = 0 ] && [ "$(cells "$folder/TEMP.DAT")" = "$(seq 1 "$left")" ] ||
      fail "$cut: TEMP.DAT holds neither the earlier cells nor the new ones so far"
  fi
  only_the_files "$cut"
done
# A device as TEST.TXT (/dev/null through a link, which wine opens as the
# device): read as far as it goes, an empty table and no word of a missing one.
rm -f "$folder/TEST.TXT" "$folder/TEMP.DAT"
ln -s /dev/null "$folder/TEST.TXT"
(cd "$folder" && exec $emulator "$tool" >"$streams/out" 2>"$streams/err") || fail "device: exit code $?"
printf 'DataCount=0\nFieldCount=0\n\n' | cmp - "$streams/out" || fail "device: the report differs"
[ ! -s "$streams/err" ] || fail "device: $(cat "$streams/err")"
echo "pipe-table: read to its end; cut short by SIGINT and SIGKILL, TEMP.DAT as it was or the new cells so far; a device read as far as it goes"
