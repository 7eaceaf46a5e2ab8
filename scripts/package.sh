#!/usr/bin/env bash
# Builds the release packages, VERSION being the top CMakeLists.txt's:
#
#   morvane-VERSION-windows-x86.zip      MorvaneAddIn.dll, morvane-check.exe,
#       morvane-db.exe, morvane-float.exe, morvane-lsp.exe, README.txt,
#       CHANGELOG.md, LICENSE, THIRD-PARTY-NOTICES, and the VS Code
#       extension as morvane-asm-VERSION.vsix when scripts/build-vsix.sh
#       exists (flat: the files at the top of the archive)
#   morvane-VERSION-linux-x86_64.tar.gz  the four tools and the same documents
#       in the folder morvane-VERSION-linux-x86_64/
#   SHA256SUMS                           the sums of both
#
#   scripts/package.sh [--out DIR]
#   scripts/package.sh --linux-build DIR --windows-build DIR [--out DIR]
#
# Without build directories it makes two clean build trees,
# build/package-linux (native Release) and build/package-win32 (the win32
# preset), and builds only the shipped targets.  With them (a native
# Release tree and a win32-preset tree, such as the test command's), it
# builds those targets in them.  OUT defaults to dist/.  The binaries are
# stripped copies.  README.txt is made from README.md
# (scripts/make-readme-txt.sh).
#
# Two runs on the same commit give the same bytes: the binaries hold no
# path of the trees and no link time (cmake/Reproducible.cmake), the
# archives list their files in a fixed order, all with the commit's time,
# zip without extra fields and in UTC, tar with owner and group 0 and gzip
# without name or time.  The script says on standard error where that
# cannot hold: uncommitted changes, no commit to take the time from, a
# .vsix it takes as scripts/build-vsix.sh made it.  Its last lines are the
# two archives' SHA256 sums and paths.
#   MORVANE_JOBS  parallel build jobs (default: the number of processors)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${MORVANE_JOBS:-$(nproc)}"

usage() {
  echo "usage: scripts/package.sh [--linux-build DIR --windows-build DIR] [--out DIR]" >&2
  exit 2
}
linux_build="" windows_build="" out="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --linux-build) [ $# -ge 2 ] || usage; linux_build="$2"; shift 2 ;;
    --windows-build) [ $# -ge 2 ] || usage; windows_build="$2"; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out="$2"; shift 2 ;;
    *) usage ;;
  esac
done
if { [ -n "$linux_build" ] && [ -z "$windows_build" ]; } || { [ -z "$linux_build" ] && [ -n "$windows_build" ]; }; then
  usage
fi

note() { echo "package.sh: $*" >&2; }

version="$(sed -nE 's/^project\(MorvaneAddIn VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { note "no project(MorvaneAddIn VERSION x.y.z) in CMakeLists.txt"; exit 1; }

# Every file's time is the commit's.
if epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null)" && [ -n "$epoch" ]; then
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    note "the work tree has uncommitted changes: the packages hold them, so they are not the commit's"
  fi
else
  epoch="${SOURCE_DATE_EPOCH:-$(date +%s)}"
  note "no git commit to take the time from: the files carry the time $epoch, so another run differs"
fi
export SOURCE_DATE_EPOCH="$epoch"

shipped_tools=(morvane-check morvane-db morvane-float morvane-lsp)
documents=(README.txt CHANGELOG.md LICENSE THIRD-PARTY-NOTICES)

# A tree given must be built as shipped.
require_release_tree() {
  local tree="$1" system="$2" cache="$1/CMakeCache.txt"
  [ -f "$cache" ] || { note "$tree is not a configured build tree"; exit 2; }
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || { note "$tree is not a Release build"; exit 2; }
  if [ "$system" = Windows ]; then
    grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw-w64-i686.cmake$' "$cache" || { note "$tree is not a win32-preset tree"; exit 2; }
  elif grep -q '^CMAKE_TOOLCHAIN_FILE:' "$cache"; then
    note "$tree is a cross build, not a native one"
    exit 2
  fi
}

if [ -z "$linux_build" ]; then
  linux_build="$root/build/package-linux"
  windows_build="$root/build/package-win32"
  echo "== building the packages' binaries in clean trees ($linux_build, $windows_build)"
  rm -rf "$linux_build" "$windows_build"
  cmake --preset release -B "$linux_build" -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --preset win32 -B "$windows_build" -DMORVANE_BUILD_TESTS=OFF >/dev/null
else
  linux_build="$(cd "$linux_build" && pwd)"
  windows_build="$(cd "$windows_build" && pwd)"
  require_release_tree "$linux_build" Linux
  require_release_tree "$windows_build" Windows
  echo "== building the packages' binaries in $linux_build and $windows_build"
fi
cmake --build "$linux_build" -j "$jobs" --target "${shipped_tools[@]}" >/dev/null
cmake --build "$windows_build" -j "$jobs" --target MorvaneAddIn "${shipped_tools[@]}" >/dev/null

stage="$root/build/package-stage"
rm -rf "$stage"
windows_name="morvane-$version-windows-x86"
linux_name="morvane-$version-linux-x86_64"
windows_dir="$stage/$windows_name"
linux_dir="$stage/$linux_name"
mkdir -p "$windows_dir" "$linux_dir"

i686-w64-mingw32-strip --strip-all -o "$windows_dir/MorvaneAddIn.dll" "$windows_build/src/core/MorvaneAddIn.dll"
windows_files=(MorvaneAddIn.dll)
for tool in "${shipped_tools[@]}"; do
  directory="${tool#morvane-}"
  i686-w64-mingw32-strip --strip-all -o "$windows_dir/$tool.exe" "$windows_build/tools/$directory/$tool.exe"
  strip --strip-all -o "$linux_dir/$tool" "$linux_build/tools/$directory/$tool"
  windows_files+=("$tool.exe")
done

scripts/make-readme-txt.sh README.md "$version" >"$windows_dir/README.txt"
cp CHANGELOG.md LICENSE THIRD-PARTY-NOTICES "$windows_dir/"
for document in "${documents[@]}"; do cp "$windows_dir/$document" "$linux_dir/$document"; done
windows_files+=("${documents[@]}")

if [ -f scripts/build-vsix.sh ]; then
  echo "== the VS Code extension (scripts/build-vsix.sh)"
  vsix="$(bash scripts/build-vsix.sh "$linux_dir/morvane-lsp" "$windows_dir/morvane-lsp.exe" "$stage/vsix" | tail -n 1)"
  [ -f "$vsix" ] || { note "scripts/build-vsix.sh named no .vsix on its last line"; exit 1; }
  cp "$vsix" "$windows_dir/morvane-asm-$version.vsix"
  windows_files+=("morvane-asm-$version.vsix")
fi

# Programs 0755, everything else 0644, whatever the umask.
find "$windows_dir" "$linux_dir" -type f -exec chmod 0644 {} +
chmod 0755 "$windows_dir" "$linux_dir" "$linux_dir"/morvane-* "$windows_dir"/*.exe "$windows_dir"/*.dll
find "$stage/$windows_name" "$stage/$linux_name" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
out="$(cd "$out" && pwd)"
zip_path="$out/$windows_name.zip"
tar_path="$out/$linux_name.tar.gz"
rm -f "$zip_path" "$tar_path" "$out/SHA256SUMS"
(cd "$windows_dir" && TZ=UTC zip -X -D -q -9 "$zip_path" "${windows_files[@]}")
tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
  -C "$stage" -cf - "$linux_name" | gzip -9 -n >"$tar_path"
(cd "$out" && sha256sum "$windows_name.zip" "$linux_name.tar.gz" >SHA256SUMS)

echo "== the packages of version $version (sums in $out/SHA256SUMS)"
while read -r sum name; do
  echo "$sum  $out/$name"
done <"$out/SHA256SUMS"
