#!/usr/bin/env bash
# morvane-check's SARIF logs against the SARIF 2.1.0 schema, with the
# validator that install-validator.sh put into VALIDATOR_DIR: the logs of
# both checks over a copy of the samples and a generated tree with findings
# of every kind (one file in a directory whose names have spaces and
# non-ASCII letters, one outside the current directory), of a file without
# findings, of a run that fails and of one over a file that the checks
# cannot open by its name.  Beyond the schema it checks what the logs say
# (jq): rules and their indexes, the findings exactly as the gnu format
# gives them, relative and absolute locations, the invocation.  A damaged
# log must fail the validator, so that a validator that passes everything
# is noticed, and a log written to a full disk must fail the run.
#
#   tests/sarif/run-sarif-validation.sh CHECK_TOOL WORK_DIR VALIDATOR_DIR [EMULATOR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" work="$2" validator="$3"
runner=()
[ -n "${4:-}" ] && runner=("$4")

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
tree="$work/tree"
odd="generated/Géométrie Übung"
mkdir -p "$tree/$odd" "$work/outside"
cp -r "$root/samples" "$tree/samples"
rm -f "$tree/samples/Code/RuzIvir.stm"
# Every kind of finding in one method, its header on line 2.
every_kind=$'; every kind of finding\r\nMethod Shape.Move, uses edi, dX:DWORD\r\n    LOCAL dTemp:DWORD\r\n    mov ebx, dX\r\nMethodEnd\r\n'
printf '%s' "$every_kind" >"$tree/$odd/Forme à part.asm"
printf '%s' "$every_kind" >"$work/outside/Far.asm"
printf 'Method Shape.Init, uses esi\r\n    mov esi, 1\r\nMethodEnd\r\n' >"$tree/generated/Clean.asm"
# A file that the checks cannot open by its name (a "?" in it) beside one
# they can.
mkdir -p "$tree/unreadable"
printf '%s' "$every_kind" >"$tree/unreadable/Fine.asm"
printf '%s' "$every_kind" >"$tree/unreadable/Wild?.asm"

# run STATUS OUTPUT ARGS...: morvane-check in the tree; its exit status must be STATUS.
run() {
  local expected="$1" output="$2" status=0
  shift 2
  (cd "$tree" && "${runner[@]}" "$tool" "$@" >"$work/$output" 2>"$work/$output.stderr") || status=$?
  [ "$status" -eq "$expected" ] || fail "morvane-check $* exited $status, expected $expected: $(cat "$work/$output.stderr")"
}
paths=(samples generated ../outside/Far.asm)
run 1 registers.sarif registers --format=sarif "${paths[@]}"
run 1 registers.gnu registers --format=gnu "${paths[@]}"
run 1 locals.sarif locals --format=sarif "${paths[@]}"
run 1 locals.gnu locals --format=gnu "${paths[@]}"
run 0 clean.sarif registers --format=sarif generated/Clean.asm
run 2 failed.sarif locals --format=sarif generated/Missing.asm
run 2 unreadable.sarif registers --format=sarif unreadable

logs=("$work"/registers.sarif "$work"/locals.sarif "$work"/clean.sarif "$work"/failed.sarif "$work"/unreadable.sarif)
node "$validator/validate-sarif.js" "${logs[@]}" || fail "a log is not valid SARIF 2.1.0"

jq '.runs[0].results[0].level = "fatal"' "$work/registers.sarif" >"$work/damaged.sarif"
if node "$validator/validate-sarif.js" "$work/damaged.sarif" >/dev/null; then
  fail "the validator passed a log with a result level outside the schema"
fi

# expect FILE JQ-EXPRESSION: the expression must hold for the log.
expect() {
  jq -e "$2" "$work/$1" >/dev/null || fail "$1 does not satisfy: $2"
}
for log in registers.sarif locals.sarif clean.sarif failed.sarif unreadable.sarif; do
  expect "$log" '.version == "2.1.0" and (.runs | length) == 1'
  expect "$log" '.runs[0].tool.driver | .name == "morvane-check" and ([.rules[].id] == ["MV1001", "MV1002", "MV1003"])'
  expect "$log" '.runs[0] as $run | all($run.results[]; $run.tool.driver.rules[.ruleIndex].id == .ruleId)'
  expect "$log" '.runs[0].originalUriBaseIds["%SRCROOT%"].uri | startswith("file:///") and endswith("/tree/")'
done
expect registers.sarif '[.runs[0].results[].ruleId] | unique == ["MV1001", "MV1002"]'
expect registers.sarif '[.runs[0].results[] | select(.ruleId == "MV1001") | .level] | unique == ["error"]'
expect locals.sarif '[.runs[0].results[].ruleId] | unique == ["MV1003"]'
expect locals.sarif '[.runs[0].results[].level] | unique == ["warning"]'
for log in registers.sarif locals.sarif; do
  expect "$log" '.runs[0].invocations == [{"executionSuccessful": true}]'
  expect "$log" '[.runs[0].results[].locations[0].physicalLocation
                   | select(.artifactLocation == {"uri": "generated/G%C3%A9om%C3%A9trie%20%C3%9Cbung/Forme%20%C3%A0%20part.asm", "uriBaseId": "%SRCROOT%"})
                   | .region.startLine] | length > 0 and all(.[]; . == 2)'
  expect "$log" '[.runs[0].results[].locations[0].physicalLocation.artifactLocation
                   | select(.uri | endswith("/outside/Far.asm"))] | length > 0 and all(.[]; (.uri | startswith("file:///")) and (has("uriBaseId") | not))'
  # The findings are those of the gnu format, line by line.
  # (Bytes, not characters: the Windows program's file names are in its code page.)
  gnu="$(tr -d '\r' <"$work/${log%.sarif}.gnu" | LC_ALL=C sed -E 's/^.*:([0-9]+): (error|warning): (.*)$/\1 \2 \3/' |
    LC_ALL=C sort)"
  sarif="$(jq -r '.runs[0].results[] | "\(.locations[0].physicalLocation.region.startLine) \(.level) \(.message.text)"' \
    "$work/$log" | LC_ALL=C sort)"
  [ -n "$gnu" ] && [ "$gnu" = "$sarif" ] || fail "$log does not hold the gnu format's findings:"$'\n'"$gnu"$'\n'"---"$'\n'"$sarif"
done
expect registers.sarif '.runs[0].results | any(.message.text == "unpreserved register ebx in Shape.Move")'
expect clean.sarif '.runs[0].results == [] and .runs[0].invocations == [{"executionSuccessful": true}]'
expect failed.sarif '.runs[0].results == [] and .runs[0].invocations[0].executionSuccessful == false'
expect failed.sarif '.runs[0].invocations[0].toolExecutionNotifications[0].message.text | test("cannot read .generated.Missing.asm")'
# A log that cannot be written whole fails the run.
status=0
(cd "$tree" && "${runner[@]}" "$tool" registers --format=sarif samples >/dev/full 2>"$work/full.stderr") || status=$?
[ "$status" -eq 2 ] && grep -q "cannot write standard output" "$work/full.stderr" ||
  fail "morvane-check writing its log to a full disk exited $status: $(cat "$work/full.stderr")"

# The file that cannot be read fails the run; the other is still checked.
expect unreadable.sarif '.runs[0].invocations[0].executionSuccessful == false'
expect unreadable.sarif '.runs[0].invocations[0].toolExecutionNotifications | length == 1 and (.[0].message.text | test("cannot read .unreadable.Wild[?][.]asm.: its name holds"))'
expect unreadable.sarif '[.runs[0].results[].locations[0].physicalLocation.artifactLocation.uri] | unique == ["unreadable/Fine.asm"]'
echo "SARIF logs valid and as expected: ${logs[*]}"
