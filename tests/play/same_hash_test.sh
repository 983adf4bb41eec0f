#!/usr/bin/env bash
# same_hash_test.sh PLAYTEST DATA SCRIPT: the script played twice, each from an empty save,
# ends with the same hash of every body's pose.
set -euo pipefail
playtest="$1"
data="$2"
script="$3"
first=$("$playtest" --data "$data" "$script" | grep '^pose hash ')
second=$("$playtest" --data "$data" "$script" | grep '^pose hash ')
echo "first run: $first; second run: $second"
[[ "$first" == "$second" ]]
