#!/bin/bash
# The Windows build of tabrosa-format under Wine against the Linux build: first that both
# give the same bytes (tests/cross_build/same_output.py on the fixtures and random texts),
# then the time each takes to print a 10 MiB unit and to --check a whole source tree, in
# alternating rounds; the median with the fastest and slowest round beside it. A gap beyond
# the engine's own time is Wine's start-up and file calls.
#
#   bench/tabrosa-format/windows_vs_linux.sh [UNIT] [TREE] [ROUNDS]
#
# UNIT defaults to one made by bench/engine/real_unit.sh, TREE to the Free Pascal sources of
# Debian's fpc-source package. The builds are build/ and build-windows/ (cmake --preset
# windows).
set -eu
cd "$(dirname "$0")/../.."

linux=build/tabrosa-format/tabrosa-format
windows=build-windows/tabrosa-format/tabrosa-format.exe
unit=${1:-}
tree=${2:-$(ls -d /usr/share/fpcsrc/*/ 2>/dev/null | head -n 1)}
rounds=${3:-5}
[ -x "$linux" ] && [ -f "$windows" ] || { echo "build both first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$unit" ]; then
  unit=$work/unit.pas
  bash bench/engine/real_unit.sh > "$unit"
fi

python3 tests/cross_build/same_output.py tests/data -- "$linux" -- scripts/wine-run "$windows"

# Seconds of wall time of one run of "$@", its output thrown away.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk "BEGIN { print $end - $start }"
}

# Prints "median (fastest .. slowest)" of the rounds in the file $1.
summary() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.3f s (%.3f .. %.3f)\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

scripts/wine-run "$windows" --version > /dev/null  # Wine's server up before the first round
for round in $(seq "$rounds"); do
  seconds "$linux" "$unit" >> "$work/unit-linux"
  seconds scripts/wine-run "$windows" "$unit" >> "$work/unit-windows"
  if [ -d "$tree" ]; then
    seconds "$linux" --check "$tree" >> "$work/tree-linux"
    seconds scripts/wine-run "$windows" --check "$tree" >> "$work/tree-windows"
  fi
done
echo "print a $(($(stat -c %s "$unit") / 1024)) KiB unit:"
echo "  Linux:           $(summary "$work/unit-linux")"
echo "  Windows (Wine):  $(summary "$work/unit-windows")"
if [ -d "$tree" ]; then
  echo "--check $tree:"
  echo "  Linux:           $(summary "$work/tree-linux")"
  echo "  Windows (Wine):  $(summary "$work/tree-windows")"
fi
