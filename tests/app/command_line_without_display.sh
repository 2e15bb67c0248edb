#!/bin/sh
# The program's answers to its command line need no display: with neither DISPLAY nor
# WAYLAND_DISPLAY nor a chosen Qt platform, --help and --version answer and exit 0, and an
# unknown option exits 2 with the usage message, instead of the platform plugin's abort.
# Usage: command_line_without_display.sh TABROSA VERSION
set -u
tabrosa=$1 version=$2
failures=0

# Runs the program without a display: expects exit status $1, standard output $2 (a grep
# pattern, or "" for none) and standard error $3 (likewise); the rest are its arguments.
expect() {
  status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tabrosa" "$@" >"$out" 2>"$err"
  got=$?
  ok=1
  [ "$got" -eq "$status" ] || ok=0
  if [ -n "$out_pattern" ]; then grep -q -e "$out_pattern" "$out" || ok=0; else [ ! -s "$out" ] || ok=0; fi
  if [ -n "$err_pattern" ]; then grep -q -e "$err_pattern" "$err" || ok=0; else [ ! -s "$err" ] || ok=0; fi
  if [ "$ok" -eq 1 ]; then
    echo "ok: tabrosa $* exits $got"
  else
    echo "FAIL: tabrosa $*: exit $got (expected $status)"
    sed 's/^/  stdout: /' "$out"
    sed 's/^/  stderr: /' "$err"
    failures=$((failures + 1))
  fi
  rm -f "$out" "$err"
}

expect 0 '^Usage: tabrosa \[OPTION\]\.\.\. \[FILE\]' '' --help
expect 0 "^tabrosa $version\$" '' --version
expect 2 '' "^tabrosa: Unknown option 'bogus'\.\$" --bogus
expect 2 '' "^Try 'tabrosa --help'\.\$" --bogus
# Qt's own options are no error, --help still answers without a display.
expect 0 '^Usage: tabrosa' '' -platform xcb --help
expect 2 '' "^tabrosa: Unknown option 'frobnicate'\.\$" -style fusion -frobnicate

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
