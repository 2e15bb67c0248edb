#!/bin/bash
# The wall seconds and peak memory of `tabrosa-format` on one file in each of its modes:
# printing, --check, the three reports, --diff, --stats, --lines (its first line, and the
# line in the middle) and -i, which runs last, on a copy. Both figures should follow the
# source's size, whatever the formatted result would weigh.
#
#   bench/tabrosa-format/every_mode.sh FILE [TABROSA_FORMAT]
set -eu

[ $# -ge 1 ] || { echo "usage: $0 FILE [TABROSA_FORMAT]" >&2; exit 2; }
source=$(realpath "$1")
binary=${2:-build/tabrosa-format/tabrosa-format}
[ -x "$binary" ] || { echo "not built: $binary" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# In the folder of the copy, so that --diff and the reports name it from there.
cd "$work"
cp "$source" unit.pas
lines=$(wc -l < unit.pas)
middle=$((lines / 2 + 1))
echo "source: $(wc -c < unit.pas) bytes, $lines lines, $(nproc) cores"

# run NAME ARGS...: one timed run, its output thrown away.
run() {
  local name=$1
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o time "$binary" "$@" > /dev/null || status=$?
  # --check and --diff answer 1 when a file would change: that is a result, not a failure.
  if [ "$status" -gt 1 ]; then
    echo "$name failed with status $status" >&2
    exit 2
  fi
  read -r seconds peak < <(tail -n 1 time)
  printf '%-16s %8.2f s %10d KB\n' "$name" "$seconds" "$peak"
}

run print unit.pas
run check --check unit.pas
run report-gcc --check --report=gcc unit.pas
run report-github --check --report=github unit.pas
run report-sarif --check --report=sarif unit.pas
run diff --diff unit.pas
run stats --stats unit.pas
run lines-first --lines=1:1 unit.pas
run lines-middle "--lines=$middle:$middle" unit.pas
run in-place -i unit.pas
echo "formatted: $(wc -c < unit.pas) bytes"
