#!/usr/bin/env bash
# Times Neovim and Emacs (eglot), headless, formatting a whole unit through tabrosa-lsp with
# the set-ups of editors/: the edits applied, and the server caught up with the changes the
# editor sends back for them. The unit is a copy of UNIT (a real one with its leading spaces
# stripped shows the most edits).
#   editor_format.sh TABROSA_LSP UNIT [EDITORS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
server=$(realpath "$1")
unit=$2
editors=${3:-$here/../../editors}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for editor in nvim emacs; do
  cp "$unit" "$work/unit.pas"
  result="$work/result.txt"
  : > "$result"
  if [ "$editor" = nvim ]; then
    TABROSA_LSP=$server TABROSA_EDITORS=$editors TABROSA_BENCH_UNIT=$work/unit.pas \
      TABROSA_BENCH_OUT=$result timeout 900 nvim -n --headless --clean \
      -c "luafile $here/nvim_format.lua" >/dev/null 2>&1 || echo "neovim: failed or timed out"
  else
    TABROSA_LSP=$server TABROSA_BENCH_UNIT=$work/unit.pas TABROSA_BENCH_OUT=$result \
      timeout 900 emacs --batch -L "$editors/emacs" -l "$here/eglot_format.el" \
      >/dev/null 2>&1 || echo "eglot: failed or timed out"
  fi
  cat "$result"
done
