#!/bin/sh
# Installs the Node client's packages, exactly as package-lock.json pins them, into
# BUILD_DIR/node-client (never into the source tree). Nothing is done when they are there
# already from the same lock file.
#
# Usage: install.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
target=$2/node-client
mkdir -p "$target"
if [ -d "$target/node_modules" ] && cmp -s "$source_dir/package-lock.json" "$target/installed.lock"; then
  exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
cd "$target"
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json installed.lock
