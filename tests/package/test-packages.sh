#!/usr/bin/env bash
# The release packages as a user gets them: SHA256SUMS must match the two
# archives, each archive must hold exactly its listed files, and each is
# unpacked into an empty directory outside the source tree and used from
# there alone, on a copy of the sample framework: every tool's --version,
# morvane-check's gnu report of the samples, morvane-db building and
# verifying their database, morvane-float converting a value and
# morvane-lsp answering initialize and shutdown; the Windows programs under
# Wine, and the DLL from the zip loaded into the stand-in host (a test
# program, not in the package), which reads its version resource and runs
# the register check of Point.asm through the add-in's menu.
#
#   tests/package/test-packages.sh DIST_DIR WIN32_BUILD_DIR
#
# WIN32_BUILD_DIR is a win32-preset tree with the stand-in host built.  The
# script starts its own Xvfb display and wineserver (scripts/wine-session.sh)
# unless MORVANE_USE_CURRENT_DISPLAY=1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dist="$(cd "${1:?usage: test-packages.sh DIST_DIR WIN32_BUILD_DIR}" && pwd)"
win32_build="$(cd "${2:?usage: test-packages.sh DIST_DIR WIN32_BUILD_DIR}" && pwd)"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# same WHAT ACTUAL EXPECTED
same() {
  [ "$2" = "$3" ] || fail "$1:"$'\n'"--- got"$'\n'"$2"$'\n'"--- expected"$'\n'"$3"
}

version="$(sed -nE 's/^project\(MorvaneAddIn VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' "$root/CMakeLists.txt")"
zip_name="morvane-$version-windows-x86.zip"
tar_name="morvane-$version-linux-x86_64.tar.gz"
linux_folder="morvane-$version-linux-x86_64"
tools=(morvane-check morvane-db morvane-float morvane-lsp)
documents=(README.txt CHANGELOG.md LICENSE THIRD-PARTY-NOTICES)
zip_files=(MorvaneAddIn.dll morvane-check.exe morvane-db.exe morvane-float.exe morvane-lsp.exe "${documents[@]}")
[ -f "$root/scripts/build-vsix.sh" ] && zip_files+=("morvane-asm-$version.vsix")

echo "== SHA256SUMS and the archives' contents (version $version)"
same "the files SHA256SUMS names" "$(awk '{print $2}' "$dist/SHA256SUMS")" "$zip_name"$'\n'"$tar_name"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the archives"
same "the zip's files" "$(unzip -Z1 "$dist/$zip_name")" "$(printf '%s\n' "${zip_files[@]}")"
same "the tarball's files" "$(tar -tzf "$dist/$tar_name")" \
  "$(printf '%s\n' "$linux_folder/" $(printf '%s\n' "${tools[@]}" "${documents[@]}" | LC_ALL=C sort | sed "s|^|$linux_folder/|"))"

# Empty directories outside the source tree: the packages, and a work
# directory with a copy of the samples.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
case "$scratch/" in "$root"/*) echo "the scratch directory $scratch lies in the source tree" >&2; exit 1 ;; esac
mkdir "$scratch/windows" "$scratch/linux-work" "$scratch/windows-work"
unzip -q "$dist/$zip_name" -d "$scratch/windows"
tar -xzf "$dist/$tar_name" -C "$scratch"
for work in linux-work windows-work; do
  cp -r "$root/samples" "$scratch/$work/samples"
  rm -f "$scratch/$work/samples/Code/RuzIvir."*
done

lsp_session() {

  frame() { local LC_ALL=C; printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
  frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'
}

# check_tools SYSTEM DIRECTORY WORK [RUNNER...]: the four tools of one package.
check_tools() {
  local system="$1" directory="$2" work="$3" suffix="" status output
  shift 3
  local runner=("$@")
  [ "$system" = Windows ] && suffix=".exe"
  echo "== the $system tools from the package"
  cd "$work"
  for tool in "${tools[@]}"; do
    status=0
    output="$("${runner[@]}" "$directory/$tool$suffix" --version 2>&1)" || status=$?
    same "$system $tool --version (exit status $status)" "$(head -n 1 <<<"${output//$'\r'/}")" "$tool $version"
  done

  status=0
  output="$("${runner[@]}" "$directory/morvane-check$suffix" registers --format=gnu samples)" || status=$?
  same "$system morvane-check's exit status" "$status" 1
  same "$system morvane-check registers --format=gnu samples" "$(tr '\\' '/' <<<"${output//$'\r'/}")" \
    "$(cat "$root/tests/golden/tool/samples_registers.gnu.expected")"

  status=0
  "${runner[@]}" "$directory/morvane-db$suffix" build samples >"$work/db-build.txt" 2>&1 || status=$?
  same "$system morvane-db build samples: exit status" "$status" 0
  status=0
  "${runner[@]}" "$directory/morvane-db$suffix" verify samples/Code/RuzIvir.stm >"$work/db-verify.txt" 2>&1 || status=$?
  same "$system morvane-db verify of the database it built: exit status" "$status" 0

  status=0
  output="$("${runner[@]}" "$directory/morvane-float$suffix" 1 -2.5)" || status=$?
  same "$system morvane-float 1 -2.5 (exit status $status)" "${output//$'\r'/}" $'3F800000h\n0C0200000h'

  status=0
  output="$(lsp_session | "${runner[@]}" "$directory/morvane-lsp$suffix" 2>/dev/null)" || status=$?
  same "$system morvane-lsp's exit status after shutdown and exit" "$status" 0
  grep -qF "\"serverInfo\":{\"name\":\"morvane-lsp\",\"version\":\"$version\"}" <<<"$output" ||
    fail "$system morvane-lsp did not answer initialize with its version: $output"
  grep -qF '{"id":2,"jsonrpc":"2.0","result":null}' <<<"$output" ||
    fail "$system morvane-lsp did not answer shutdown: $output"
  cd "$root"
}

for tool in "${tools[@]}"; do
  file -b "$scratch/$linux_folder/$tool" | grep -q ', stripped' || fail "$tool in the tarball is not stripped"
done
check_tools Linux "$scratch/$linux_folder" "$scratch/linux-work"

# shellcheck source=../../scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
wine_session_for_script "$win32_build"
check_tools Windows "$scratch/windows" "$scratch/windows-work" wine

echo "== the DLL from the zip in the stand-in host"
point="$(winepath -w "$scratch/windows-work/samples/Code/Objects/Point.asm" 2>/dev/null)"
status=0
MORVANE_PATH="$(winepath -w "$scratch/windows-work/samples" 2>/dev/null)" \
  wine "$win32_build/tests/host/standin-host.exe" "$(winepath -w "$scratch/windows/MorvaneAddIn.dll" 2>/dev/null)" \
  --version-info --options 0 --hidden --command "&Morvane>Method &Register preservation>&Current file" \
  --dump-output 2 --stay-ms 0 "$point" >"$scratch/host.txt" 2>"$scratch/host.log" </dev/null || status=$?
same "the stand-in host's exit status ($(tr '\n' ' ' <"$scratch/host.log"))" "$status" 0
host_output="$(tr -d '\r' <"$scratch/host.txt")"
same "the DLL's version resource" "$(head -n 4 <<<"$host_output")" \
  "FileVersion: $version"$'\n'"ProductVersion: $version"$'\n'"FixedFileVersion: $version.0"$'\n'"FixedProductVersion: $version.0"
same "output window 2 after the register check of Point.asm" "$(tail -n +5 <<<"$host_output")" \
  "Working.."$'\n'"ERROR: unpreserved register detected."$'\n'"  Method: Point.Move ($point, 10)"$'\n'"    Registers: ebx"$'\n'$'\n'"Working."$'\n'"Ready"

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures failed" >&2
  exit 1
fi
echo "package test: both packages passed"
