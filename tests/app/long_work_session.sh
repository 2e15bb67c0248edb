#!/bin/sh
# Runs long_work_check.py in a throw-away desktop session with the AT-SPI bus, the program
# started in a project folder of its own: two small units and a long one (300,000 lines),
# which the program opens at start.
# Usage: long_work_session.sh TOOLS_DIR TABROSA SAMPLE_UNIT
set -eu
tools=$1 tabrosa=$2 sample=$3
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/tabrosa-long-work.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$sample" "$folder/a.pas"
cp "$sample" "$folder/b.pas"
python3 "$here/long_unit.py" 300000 > "$folder/long.pas"
cd "$folder"
status=0
"$tools/gui_session.sh" --timeout 200 --app "$tabrosa" --app-arg "$folder/long.pas" \
  -- /usr/bin/python3 "$here/long_work_check.py" "$tools" "$folder" || status=$?
exit "$status"
