#!/usr/bin/env bash
# Bad `throw` and `option` lines fail the script with a message naming the line and why.
set -uo pipefail
playtest="$1"
data="$2"
check() {
  local line="$1" expected="$2" output status
  output=$(printf 'until Level_Start\n%s\n' "$line" | "$playtest" --data "$data" - 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then echo "\"$line\" passed"; exit 1; fi
  if ! grep -qF -- "-:2: $line: $expected" <<<"$output"; then
    echo "\"$line\" failed without \"$expected\":"; echo "$output" | grep -- "^-:"; exit 1
  fi
}
check "throw Nobody 0.5" 'no object "Nobody"'
check "throw Target 0" "POWER is a fraction of a full-power throw"
check "throw Target half" 'POWER must be a number, not "half"'
check "option NoSuchOption 1" 'there is no debug option "NoSuchOption"'
check "option CurrentLevelID abc" 'debug option "CurrentLevelID" takes a whole number, not "abc"'
check "option NextLevel 3" 'debug option "NextLevel" is an action and takes no value'
echo "errors test passed"
