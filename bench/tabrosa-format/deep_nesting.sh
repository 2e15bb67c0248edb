#!/bin/bash
# The memory a formatted result costs: a source of DEPTH lines of "begin" and as many of
# "end;" (some 11 bytes a level) formats to DEPTH * DEPTH bytes and more, every line indented
# to its level. Times `tabrosa-format` printing it, checking it, diffing it and rewriting it
# in place, and reports the wall seconds and the peak memory of each: both should stay near
# those of the source however deep it goes.
#
#   bench/tabrosa-format/deep_nesting.sh [DEPTH] [TABROSA_FORMAT]
set -eu

depth=${1:-100000}
binary=${2:-build/tabrosa-format/tabrosa-format}
[ -x "$binary" ] || { echo "not built: $binary" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# In the folder of the file, so that --diff names it from there.
cd "$work"
awk -v n="$depth" 'BEGIN { for (i = 0; i < n; i++) print "begin"; for (i = 0; i < n; i++) print "end;" }' \
  > deep.pas
echo "source: $(wc -c < deep.pas) bytes, $((2 * depth)) lines, $(nproc) cores"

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
  printf '%-10s %8.2f s %10d KB\n' "$name" "$seconds" "$peak"
}

run check --check deep.pas
run print deep.pas
run diff --diff deep.pas
run in-place -i deep.pas
echo "formatted: $(wc -c < deep.pas) bytes"
