#!/bin/sh
# Makes the Debian package of the build in $1 in a folder of its own, unpacks it there and
# checks what a person installing it meets: the machine-readable copyright file; the Pascal
# file types (.dpr .dpk .lpr .pp, not .inc) known to the desktop as text/x-pascal, for which
# the desktop entry offers the program; and the manual page naming the settings file.
set -u
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
root=$out/root
dpkg-deb -x "$(ls "$out"/*.deb)" "$root"
share=$root/usr/share
passed=0 failed=0
ok() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
expect() {  # what, then a command that succeeds when it holds
  what=$1
  shift
  if "$@" >/dev/null 2>&1; then ok "$what"; else fail "$what"; fi
}

copyright=$share/doc/tabrosa/copyright
expect "copyright file in /usr/share/doc/tabrosa" test -f "$copyright"
expect "copyright file in the machine-readable format" grep -qx \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
expect "copyright file: a Files paragraph" grep -q '^Files: \*$' "$copyright"
expect "copyright file: a Copyright field" grep -q '^Copyright: ' "$copyright"
expect "copyright file: a License field" grep -q '^License: ' "$copyright"

# The file types, as the desktop's own tools see them with the package's files installed.
expect "shared-mime-info file" test -f "$share/mime/packages/tabrosa.xml"
update-mime-database "$share/mime" >/dev/null 2>&1
update-desktop-database "$share/applications" >/dev/null 2>&1
mkdir -p "$out/units" "$out/home"
for unit in project.dpr package.dpk lazarus.lpr free.pp unit.pas shared.inc; do
  printf 'begin\nend.\n' >"$out/units/$unit"
done
filetype() {
  XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$out/home" XDG_CURRENT_DESKTOP= \
    xdg-mime query filetype "$out/units/$1" 2>/dev/null
}
for unit in project.dpr package.dpk lazarus.lpr free.pp unit.pas; do
  type=$(filetype "$unit")
  if [ "$type" = text/x-pascal ]; then ok "$unit is text/x-pascal"; else fail "$unit is '$type'"; fi
done
type=$(filetype shared.inc)
if [ "$type" != text/x-pascal ]; then ok "shared.inc is not Pascal ('$type')"; else fail "shared.inc is Pascal"; fi
expect "desktop entry offered for text/x-pascal" grep -q '^text/x-pascal=.*tabrosa\.desktop' \
  "$share/applications/mimeinfo.cache"

# The manual page names the settings file and what it holds.
page=$out/tabrosa.1
gzip -dc "$share/man/man1/tabrosa.1.gz" >"$page"
expect "manual page: a FILES section" grep -q '^\.SH FILES' "$page"
expect "manual page: the settings file" grep -q 'Tabrosa/Tabrosa\.conf' "$page"
expect "manual page: the line breaks setting" grep -q 'Line' "$page"
expect "manual page: its key" grep -q 'lineBreaks' "$page"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
