#!/bin/bash
# The memory a formatted result costs: a source of DEPTH lines of "begin" and as many of
# "end;" (some 11 bytes a level) formats to DEPTH * DEPTH bytes and more, every line indented
# to its level. Times `tabrosa-format` on it in every mode (every_mode.sh): the wall seconds
# and the peak memory of each should stay near those of the source however deep it goes.
#
#   bench/tabrosa-format/deep_nesting.sh [DEPTH] [TABROSA_FORMAT]
set -eu

depth=${1:-100000}
binary=${2:-build/tabrosa-format/tabrosa-format}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$depth" 'BEGIN { for (i = 0; i < n; i++) print "begin"; for (i = 0; i < n; i++) print "end;" }' \
  > "$work/deep.pas"
"$(dirname "$0")/every_mode.sh" "$work/deep.pas" "$binary"
