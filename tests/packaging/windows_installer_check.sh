#!/bin/sh
# The Windows installer under Wine, in a Wine prefix of its own: made by `cpack -G NSIS`,
# installed silently for the current user with the command-line programs on PATH, checked
# (files, Start-menu entry, "Open with" without a default program taken, the uninstall entry,
# PATH, which a console started afterwards finds the programs on), uninstalled silently, and
# the prefix compared with itself before: the same files and registry keys, nothing left.
#
# Usage: windows_installer_check.sh BUILD_DIR WORK_DIR VERSION WINE_START
set -eu
# (printf, not echo, whose dash takes the backslashes of Windows paths for escapes.)
say() { printf '%s\n' "$*"; }
build=$1
work=$2
version=$3
wine_start=$4

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G NSIS -B "$work/package") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
installer=$work/package/tabrosa-$version-win64.exe
[ -f "$installer" ] || { say "no installer: $installer"; exit 1; }
say "installer: $(du -k "$installer" | cut -f1) KiB"

# Without Wine's menu builder, which would put the Start-menu entry on this machine's desktop.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
"$wine_start"
trap 'wineserver -k 2>/dev/null || true' EXIT

failures=0
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
unix_path() { winepath -u "$1" 2>/dev/null; }
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# The user's registry and the files of drive C: (less Windows itself and the temporary
# folder, which Windows cleans), as text.
snapshot() {
  for key in 'HKCU\Software' 'HKCU\Environment' 'HKLM\Software\Classes'; do
    rm -f "$work/key.reg"
    if wine reg export "$key" "$work/key.reg" /y >/dev/null 2>&1; then
      iconv -f UTF-16LE -t UTF-8 "$work/key.reg" | tr -d '\r' | grep -v '^Windows Registry'
    fi
  done >"$work/$1.registry"
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print |
    sort) >"$work/$1.files"
}

local_app_data=$(windows_variable LOCALAPPDATA)
app_data=$(windows_variable APPDATA)
# What every Windows has and a new Wine prefix lacks: the keys and the folder that hold what
# programs install for one user.
for key in 'HKCU\Software\Classes\Applications' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
  wine reg add "$key" /f >/dev/null 2>&1
done
mkdir -p "$(unix_path "$local_app_data")/Programs"
snapshot before

wine "$installer" /S /CurrentUser /AddToPath || fail "the installer ended with status $?"
folder="$local_app_data\\Programs\\Tabrosa"
unix_folder=$(unix_path "$folder")
for file in tabrosa.exe tabrosa-format.exe git-tabrosa.exe Uninstall.exe README.md COPYRIGHT.txt; do
  [ -f "$unix_folder/$file" ] || fail "$folder\\$file is not installed"
done
say "installed: $(du -sk "$unix_folder" | cut -f1) KiB in $folder"
shortcut="$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Tabrosa.lnk"
[ -f "$(unix_path "$shortcut")" ] || fail "no Start-menu entry $shortcut"

# `reg query KEY [/v VALUE]` must show PATTERN.
expect_key() {
  pattern=$1
  shift
  wine reg query "$@" 2>/dev/null | tr -d '\r' | grep -q -- "$pattern" ||
    fail "reg query $* shows no '$pattern'"
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabrosa'
expect_key "DisplayName.*Tabrosa" "$uninstall_key" /v DisplayName
expect_key "DisplayVersion.*$version" "$uninstall_key" /v DisplayVersion
expect_key "QuietUninstallString.*Uninstall.exe" "$uninstall_key" /v QuietUninstallString
expect_key 'tabrosa.exe" "%1"' 'HKCU\Software\Classes\Applications\tabrosa.exe\shell\open\command'
for type in .pas .dpr .dpk .lpr .pp .inc; do
  expect_key "$type" 'HKCU\Software\Classes\Applications\tabrosa.exe\SupportedTypes' /v "$type"
  expect_key "Tabrosa.PascalSource" "HKCU\\Software\\Classes\\$type\\OpenWithProgids"
  # The type's own default program is left as it was: none here.
  if wine reg query "HKCU\\Software\\Classes\\$type" /ve 2>/dev/null | tr -d '\r' |
    grep 'REG_SZ' | grep -vq 'value not set'; then
    fail "the installer made itself the default program of $type"
  fi
done
expect_key "Programs\\\\Tabrosa" 'HKCU\Environment' /v Path

# A console started now reads PATH from the registry, as a new one on Windows does.
found=$(cd "$work" && wine cmd /c tabrosa-format.exe --version 2>&1 | tr -d '\r') || true
case $found in
  "tabrosa-format $version"*) say "from the new PATH: $found" ;;
  *) fail "tabrosa-format.exe from PATH answered: $found" ;;
esac

# The uninstaller copies itself to the temporary folder and goes on from there: wait for it.
wine "$unix_folder/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
waited=0
while [ -e "$unix_folder" ] && [ $waited -lt 120 ]; do
  sleep 0.5
  waited=$((waited + 1))
done
[ -e "$unix_folder" ] && fail "$folder is still there after uninstalling"

snapshot after
diff -u "$work/before.registry" "$work/after.registry" ||
  fail "the registry differs after uninstalling (- before, + after)"
diff -u "$work/before.files" "$work/after.files" ||
  fail "drive C: holds other files after uninstalling (- before, + after)"

if [ "$failures" -eq 0 ]; then
  say "installed, checked and uninstalled without a trace"
  exit 0
fi
exit 1
