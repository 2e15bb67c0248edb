#!/bin/sh
# The Windows installer under Wine, in a Wine prefix of its own: made by `cpack -G NSIS`,
# installed silently for the current user, then for all users, with the command-line programs
# on PATH, checked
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
  for key in 'HKCU\Software' 'HKCU\Environment' 'HKLM\Software\Classes' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'; do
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
program_files=$(windows_variable ProgramW6432)
program_data=$(windows_variable ProgramData)
# What every Windows has and a new Wine prefix lacks: the keys and the folder that hold what
# programs install for one user.
for key in 'HKCU\Software\Classes\Applications' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
  wine reg add "$key" /f >/dev/null 2>&1
done
mkdir -p "$(unix_path "$local_app_data")/Programs"

# `reg query KEY [/v VALUE]` must show PATTERN.
expect_key() {
  pattern=$1
  shift
  wine reg query "$@" 2>/dev/null | tr -d '\r' | grep -q -- "$pattern" ||
    fail "reg query $* shows no '$pattern'"
}

# One install and uninstall in MODE (CurrentUser or AllUsers): where the files, the Start-menu
# entry and the registry keys go.
check_mode() {
  mode=$1
  if [ "$mode" = CurrentUser ]; then
    root=HKCU
    folder="$local_app_data\\Programs\\Tabrosa"
    menu="$app_data\\Microsoft\\Windows\\Start Menu\\Programs"
    environment='HKCU\Environment'
  else
    root=HKLM
    folder="$program_files\\Tabrosa"
    menu="$program_data\\Microsoft\\Windows\\Start Menu\\Programs"
    environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
  fi
  snapshot "before-$mode"

  wine "$installer" /S "/$mode" /AddToPath || fail "$mode: the installer ended with status $?"
  unix_folder=$(unix_path "$folder")
  for file in tabrosa.exe tabrosa-format.exe git-tabrosa.exe tabrosa-lsp.exe Uninstall.exe README.md \
    COPYRIGHT.txt; do
    [ -f "$unix_folder/$file" ] || fail "$mode: $folder\\$file is not installed"
  done
  say "$mode: installed $(du -sk "$unix_folder" | cut -f1) KiB in $folder"
  [ -f "$(unix_path "$menu\\Tabrosa.lnk")" ] || fail "$mode: no Start-menu entry in $menu"

  uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tabrosa"
  expect_key "DisplayName.*Tabrosa" "$uninstall_key" /v DisplayName
  expect_key "DisplayVersion.*$version" "$uninstall_key" /v DisplayVersion
  expect_key "QuietUninstallString.*Uninstall.exe\" /$mode /S" "$uninstall_key" /v QuietUninstallString
  classes="$root\\Software\\Classes"
  expect_key 'tabrosa.exe" "%1"' "$classes\\Applications\\tabrosa.exe\\shell\\open\\command"
  for type in .pas .dpr .dpk .lpr .pp .inc; do
    expect_key "$type" "$classes\\Applications\\tabrosa.exe\\SupportedTypes" /v "$type"
    expect_key "Tabrosa.PascalSource" "$classes\\$type\\OpenWithProgids"
    # The type's own default program is left as it was: none here.
    if wine reg query "$classes\\$type" /ve 2>/dev/null | tr -d '\r' |
      grep 'REG_SZ' | grep -vq 'value not set'; then
      fail "$mode: the installer made itself the default program of $type"
    fi
  done
  expect_key "Tabrosa" "$environment" /v Path

  # A console started now reads PATH from the registry, as a new one on Windows does.
  found=$(cd "$work" && wine cmd /c tabrosa-format.exe --version 2>&1 | tr -d '\r') || true
  case $found in
    "tabrosa-format $version"*) say "$mode: from the new PATH: $found" ;;
    *) fail "$mode: tabrosa-format.exe from PATH answered: $found" ;;
  esac

  # The uninstaller copies itself to the temporary folder and goes on from there: wait for it.
  wine "$unix_folder/Uninstall.exe" /S "/$mode" || fail "$mode: the uninstaller ended with status $?"
  waited=0
  while [ -e "$unix_folder" ] && [ $waited -lt 120 ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  [ -e "$unix_folder" ] && fail "$mode: $folder is still there after uninstalling"

  snapshot "after-$mode"
  diff -u "$work/before-$mode.registry" "$work/after-$mode.registry" ||
    fail "$mode: the registry differs after uninstalling (- before, + after)"
  diff -u "$work/before-$mode.files" "$work/after-$mode.files" ||
    fail "$mode: drive C: holds other files after uninstalling (- before, + after)"
}

check_mode CurrentUser
# Wine lets every program act as an administrator, so the install for all users runs too.
check_mode AllUsers

if [ "$failures" -eq 0 ]; then
  say "installed, checked and uninstalled without a trace"
  exit 0
fi
exit 1
