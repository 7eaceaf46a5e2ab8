#!/usr/bin/env bash
# The VS Code end-to-end test: installs its tools (once per machine), then
# drives code-server with the extension from VSIX on a copy of samples/ in
# WORK_DIR (emptied first).  With --member-list-screenshot it also saves a
# screenshot of VS Code showing the member list to FILE.
#   tests/vscode/run-end-to-end.sh VSIX WORK_DIR [--member-list-screenshot FILE]
#   MORVANE_VSCODE_TEST_PORTS  the loopback ports code-server and Chromium
#                              listen on, FIRST-LAST (default 18610-18669)
# Whatever happens, what the driver started (code-server's and Chromium's
# process groups, named by the pid files it writes) is stopped here too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

if [ $# -ne 2 ] && { [ $# -ne 4 ] || [ "$3" != --member-list-screenshot ]; }; then
  echo "usage: $0 VSIX WORK_DIR [--member-list-screenshot FILE]" >&2
  exit 2
fi
vsix="$1"
work_dir="$2"
shift 2

tools="$("$root/scripts/install-vscode-test-tools.sh" | tail -n 1)"

driver_pid=
# shellcheck disable=SC2317  # run by the trap
stop_started() {
  if [ -n "$driver_pid" ]; then kill "$driver_pid" 2>/dev/null || true; fi
  local pid_file pid
  for pid_file in "$work_dir/code-server.pid" "$work_dir/chromium.pid"; do
    [ -f "$pid_file" ] || continue
    pid="$(cat "$pid_file")"
    if [[ "$pid" =~ ^[0-9]+$ ]]; then kill -KILL -- "-$pid" 2>/dev/null || true; fi
    rm -f "$pid_file"
  done
}
trap stop_started EXIT
trap 'exit 130' INT TERM

NODE_PATH="$tools/node_modules" node "$root/tests/vscode/driver/end-to-end.js" \
  --vsix "$vsix" --work-dir "$work_dir" --code-server "$tools/node_modules/.bin/code-server" "$@" &
driver_pid=$!
status=0
wait "$driver_pid" || status=$?
driver_pid=
exit "$status"
