#!/usr/bin/env bash
# refuses.sh TEXT SCRIPT PROGRAM ARGS...: runs the program with SCRIPT as its standard input and
# passes when it exits non-zero having said TEXT (on either stream). SCRIPT NONE gives no input.
set -uo pipefail
expected="$1"
script="$2"
[ "$script" = NONE ] && script=""
shift 2
output=$(printf '%b' "$script" | timeout 60 "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ]; then
  echo "refuses.sh: exited 0; expected a failure saying: $expected"
  exit 1
fi
if [ "$status" -eq 124 ]; then
  echo "refuses.sh: still running after 60 s"
  exit 1
fi
case "$output" in
  *"$expected"*) exit 0 ;;
esac
echo "refuses.sh: exited $status without saying: $expected"
exit 1
