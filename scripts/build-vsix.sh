#!/usr/bin/env bash
# Packs the VS Code extension (editors/vscode) with the two language servers
# into OUT_DIR/morvane-asm-VERSION.vsix and prints its path on the last line.
#   scripts/build-vsix.sh LINUX_LSP WINDOWS_LSP OUT_DIR
# LINUX_LSP is the native x86-64 morvane-lsp, WINDOWS_LSP the i686 console
# build morvane-lsp.exe.  VERSION is the project's, from the top
# CMakeLists.txt.  The extension's npm packages come from its lockfile
# (npm ci, no install scripts).  Every file is stamped with the last commit's
# time (or SOURCE_DATE_EPOCH when set), so the same sources and servers give
# the same bytes.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LINUX_LSP WINDOWS_LSP OUT_DIR" >&2
  exit 2
fi
linux_lsp="$1"
windows_lsp="$2"
out_dir="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
extension="$root/editors/vscode"

for server in "$linux_lsp" "$windows_lsp"; do
  if [ ! -f "$server" ]; then
    echo "$0: no language server at $server" >&2
    exit 2
  fi
done

version="$(sed -n 's/^project(MorvaneAddIn VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
if [ -z "$version" ]; then
  echo "$0: no project version in $root/CMakeLists.txt" >&2
  exit 2
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)"
fi
export SOURCE_DATE_EPOCH

mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"
stage="$out_dir/morvane-asm-stage"
vsix="$out_dir/morvane-asm-$version.vsix"
# The stage is laid anew; only its npm packages stay while the lockfile
# is the same.
mkdir -p "$stage"
find "$stage" -mindepth 1 -maxdepth 1 ! -name node_modules -exec rm -rf {} +
mkdir -p "$stage/server/linux-x64" "$stage/server/win32"

cp -R "$extension/src" "$extension/syntaxes" "$stage/"
cp "$extension/package.json" "$extension/package-lock.json" "$extension/language-configuration.json" \
   "$extension/README.md" "$extension/.vscodeignore" "$stage/"
install -m 755 "$linux_lsp" "$stage/server/linux-x64/morvane-lsp"
install -m 755 "$windows_lsp" "$stage/server/win32/morvane-lsp.exe"
# The version lives in CMakeLists.txt only.
node -e '
  const fs = require("fs");
  const [file, version] = process.argv.slice(1);
  const manifest = JSON.parse(fs.readFileSync(file, "utf8"));
  manifest.version = version;
  fs.writeFileSync(file, JSON.stringify(manifest, null, 2) + "\n");
' "$stage/package.json" "$version"

cd "$stage"
lock_stamp="node_modules/.morvane-lock-sha256"
lock_sum="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [ "$(cat "$lock_stamp" 2>/dev/null || true)" != "$lock_sum" ]; then
  npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
  echo "$lock_sum" > "$lock_stamp"
fi
find . -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# No repository or licence file: the package is ours and unpublished.
npx --no-install vsce package --allow-missing-repository --skip-license --out "$vsix" >&2
echo "$vsix"
