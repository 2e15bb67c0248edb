#!/bin/sh
# Makes the Debian package of the build in $1 in a folder of its own and checks that it holds
# the programs, the desktop entry, the icons, the manual pages and the editor set-ups, and that
# its dependencies were computed.
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents"
status=0
for path in ./usr/bin/tabrosa ./usr/bin/tabrosa-format ./usr/bin/git-tabrosa \
    ./usr/bin/tabrosa-lsp \
    ./usr/share/applications/tabrosa.desktop \
    ./usr/share/icons/hicolor/256x256/apps/tabrosa.png \
    ./usr/share/icons/hicolor/scalable/apps/tabrosa.svg \
    ./usr/share/man/man1/tabrosa.1.gz ./usr/share/man/man1/tabrosa-format.1.gz \
    ./usr/share/man/man1/git-tabrosa.1.gz ./usr/share/man/man1/tabrosa-lsp.1.gz \
    ./usr/share/tabrosa/nvim/lua/tabrosa/init.lua ./usr/share/tabrosa/nvim/lua/tabrosa/conform.lua \
    ./usr/share/tabrosa/nvim/lua/tabrosa/positions.lua \
    ./usr/share/tabrosa/vim/plugin/tabrosa.vim ./usr/share/tabrosa/vim/autoload/tabrosa.vim \
    ./usr/share/tabrosa/vim/ftplugin/pascal.vim ./usr/share/tabrosa/vim/ftdetect/tabrosa.vim \
    ./usr/share/tabrosa/emacs/tabrosa.el ./usr/share/tabrosa/emacs/tabrosa-eglot.el \
    ./usr/share/tabrosa/emacs/tabrosa-reformatter.el \
    ./usr/share/tabrosa/helix/languages.toml; do
  grep -qx "$path" "$out/contents" || { echo "not in the package: $path"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libqt6widgets6*libstdc++6*) ;;
  *) echo "dependencies not computed: '$depends'"; status=1 ;;
esac
exit $status
