#!/usr/bin/env bash
# Writes a unit of real Pascal of the given size (default 10 MiB) to standard output: the
# .pas, .pp and .inc files of a source tree (default Debian's fpc-source) one after the
# other, in bytewise order of their paths, cut at that size.
#   real_unit.sh [TREE [BYTES]] > unit.pas
set -euo pipefail
tree=${1:-/usr/share/fpcsrc}
bytes=${2:-10485760}
# head stops reading at the size, which ends cat with SIGPIPE: no failure of this script.
{ find "$tree" -type f \( -iname '*.pas' -o -iname '*.pp' -o -iname '*.inc' \) -print0 |
  LC_ALL=C sort -z | xargs -0 cat 2>/dev/null || true; } | head -c "$bytes"
