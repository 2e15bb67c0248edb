#!/bin/bash
# Times `tabrosa-format --check` over a whole source tree with the default number of jobs,
# with -j1 and with -j2, against `wc -lwm` over the same files, in alternating rounds of one
# run, and reports the peak memory of each. The machine's load moves every figure, so each
# is given as the median with the fastest and slowest round beside it, and the CPU time
# (user + system), which other programs disturb less, beside the wall time.
#
#   bench/tabrosa-format/tree_check.sh [TREE] [TABROSA_FORMAT] [ROUNDS]
#
# TREE defaults to the Free Pascal sources of Debian's fpc-source package.
set -eu

tree=${1:-$(ls -d /usr/share/fpcsrc/*/ 2>/dev/null | head -n 1)}
binary=${2:-build/tabrosa-format/tabrosa-format}
rounds=${3:-5}
if [ -z "$tree" ] || [ ! -d "$tree" ]; then
  echo "no source tree: give one, or install the package fpc-source" >&2
  exit 2
fi
[ -x "$binary" ] || { echo "not built: $binary" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files tabrosa-format takes from a folder: these extensions in any case, no names
# starting with ".", no links.
find "$tree" -mindepth 1 -name '.*' -prune -o -type f \( -iname '*.pas' -o -iname '*.pp' \
  -o -iname '*.inc' -o -iname '*.dpr' -o -iname '*.dpk' -o -iname '*.lpr' \) -print0 \
  > "$work/files"
count=$(tr -cd '\0' < "$work/files" | wc -c)
bytes=$(wc -c --files0-from="$work/files" | tail -n 1 | cut -d' ' -f1)

# run NAME COMMAND...: one timed run; appends "seconds peak-KB cpu-seconds" to $work/NAME.
run() {
  local name=$1
  shift
  local status=0
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" > "$work/$name.out" || status=$?
  # --check answers 1 when a file would change: that is a result, not a failure.
  if [ "$status" -gt 1 ]; then
    echo "$name failed with status $status" >&2
    exit 2
  fi
  tail -n 1 "$work/time" | awk '{ print $1, $2, $3 + $4 }' >> "$work/$name"
}

variants=(wc default j1 j2)
for ((round = 0; round < rounds; round++)); do
  # Each round starts with another variant, so that none always runs on a warm or a busy
  # machine first.
  for ((i = 0; i < ${#variants[@]}; i++)); do
    name=${variants[$(((i + round) % ${#variants[@]}))]}
    case $name in
      wc) run wc wc -lwm --files0-from="$work/files" ;;
      default) run default "$binary" --check "$tree" ;;
      j1) run j1 "$binary" -j1 --check "$tree" ;;
      j2) run j2 "$binary" -j2 --check "$tree" ;;
    esac
  done
done

cmp -s "$work/j1.out" "$work/default.out" && cmp -s "$work/j1.out" "$work/j2.out" ||
  { echo "the outputs of the job counts differ" >&2; exit 2; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() { cut -d' ' -f1 < "$work/$1"; }
cpu() { cut -d' ' -f3 < "$work/$1"; }

echo "tree: $tree ($count files, $bytes bytes), $rounds rounds, $(nproc) cores, LC_ALL=${LC_ALL:-} LANG=${LANG:-}"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %8s %8s %8s %10s %10s\n' "seconds" median fastest slowest "CPU median" "peak KB"
for name in "${variants[@]}"; do
  printf '%-10s %8.2f %8.2f %8.2f %10.2f %10d\n' "$name" "$(seconds "$name" | median)" \
    "$(seconds "$name" | sort -n | head -n 1)" "$(seconds "$name" | sort -n | tail -n 1)" \
    "$(cpu "$name" | median)" "$(cut -d' ' -f2 < "$work/$name" | sort -n | tail -n 1)"
done
wc_median=$(seconds wc | median)
j1_median=$(seconds j1 | median)
awk -v wc="$wc_median" -v d="$(seconds default | median)" -v j1="$j1_median" \
  -v j2="$(seconds j2 | median)" 'BEGIN {
    printf "speed against wc -lwm (medians): default %.2fx, -j1 %.2fx, -j2 %.2fx\n", wc / d, wc / j1, wc / j2
    printf "-j2 against -j1 (medians): %.2fx\n", j1 / j2
  }'
