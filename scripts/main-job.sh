#!/usr/bin/env bash
# The main job: builds the add-in DLL and the command-line tools, checks the
# sample framework with morvane-check, builds its information database with
# morvane-db and dumps it, packs the VS Code extension and types a call into
# VS Code (code-server) with it (a screenshot of the member list), then runs
# the add-in inside the stand-in host under Wine: the register check of the
# current file through the menu command, output window 2 printed, and a
# screenshot of the host; then a screenshot of each of the add-in's two
# dialogs, and of the completion list and the argument tip typed into an
# editor.  Last it builds the release packages from clean build trees
# (scripts/package.sh) and prints the paths of the two archives and their
# SHA256 sums.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

echo "== building"
cmake --preset release -DMORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target MorvaneAddIn morvane-check morvane-db morvane-float morvane-lsp standin-host >/dev/null

dll="$root/build/win32/src/core/MorvaneAddIn.dll"
check="$root/build/release/tools/check/morvane-check"
echo "Add-in DLL:              $dll"
echo "                         $(file -b "$dll")"
echo "morvane-check (native):  $check"
echo "morvane-check (Windows): $root/build/win32/tools/check/morvane-check.exe"
echo "morvane-float (native):  $root/build/release/tools/float/morvane-float"
echo "morvane-float (Windows): $root/build/win32/tools/float/morvane-float.exe"
db="$root/build/release/tools/db/morvane-db"
echo "morvane-db (native):     $db"
echo "morvane-db (Windows):    $root/build/win32/tools/db/morvane-db.exe"
lsp="$root/build/release/tools/lsp/morvane-lsp"
echo "morvane-lsp (native):    $lsp"
echo "morvane-lsp (Windows):   $root/build/win32/tools/lsp/morvane-lsp.exe"

echo
echo "== morvane-check registers samples (pane format)"
"$check" registers samples || true
echo
echo "== morvane-check locals --format=gnu samples"
"$check" locals --format=gnu samples || true
echo
echo "== morvane-float 1 -2.5 0.1 (Real4, hexadecimal), then --real8 --decimal 1"
"$root/build/release/tools/float/morvane-float" 1 -2.5 0.1
"$root/build/release/tools/float/morvane-float" --real8 --decimal 1

echo
echo "== morvane-db build samples"
"$db" build samples
echo
echo "== morvane-db dump samples/Code/RuzIvir.stm"
"$db" dump samples/Code/RuzIvir.stm
echo
echo "== morvane-db complete: line 24 of samples/Code/Objects/Point.asm typed as '    OCall esi.Mo{Down}{Tab}1,'"
"$db" complete --db samples/Code/RuzIvir.stm samples/Code/Objects/Point.asm 24 '    OCall esi.Mo{Down}{Tab}1,'

echo
echo "== morvane-lsp: completion after '    OCall esi::Point.' on the samples (one scripted session)"
frame() { local LC_ALL=C; printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
uri="file://$root/samples/Use.asm"
{
  frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{},"initializationOptions":{"frameworkRoot":"'"$root/samples"'"}}}'
  frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"'"$uri"'","languageId":"asm","version":1,"text":"    OCall esi::Point."}}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"textDocument/completion","params":{"textDocument":{"uri":"'"$uri"'"},"position":{"line":0,"character":21}}}'
  frame '{"jsonrpc":"2.0","id":3,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'
} | "$lsp" | tr -d '\r' | grep -v '^Content-Length' | grep -v '^$'
echo

echo
echo "== the VS Code extension, packed with both servers"
vscode_dir="$root/build/release/vscode"
pack_log="$root/build/release/build-vsix.log"
vsix="$("$root/scripts/build-vsix.sh" "$lsp" "$root/build/win32/tools/lsp/morvane-lsp.exe" "$vscode_dir" 2>"$pack_log" | tail -n 1)" ||
  { cat "$pack_log" >&2; exit 1; }
echo "VS Code extension:       $vsix"
echo
echo "== VS Code (code-server) with the extension on a copy of samples/: '    OCall esi.' typed into Point.asm"
"$root/tests/vscode/run-end-to-end.sh" "$vsix" "$vscode_dir/end-to-end" --member-list-screenshot "$vscode_dir/member-list.png"

echo
echo "== the add-in in the stand-in host (Wine)"
"$root/tests/addin/show-in-standin-host.sh" "$root/build/win32"

echo
echo "== the add-in's dialogs in the stand-in host (Wine)"
"$root/tests/addin/show-dialogs-in-standin-host.sh" "$root/build/win32"

echo
echo "== code completion in the stand-in host (Wine)"
"$root/tests/addin/show-completion-in-standin-host.sh" "$root/build/win32"

echo
echo "== the release packages (scripts/package.sh, from clean build trees)"
"$root/scripts/package.sh"
