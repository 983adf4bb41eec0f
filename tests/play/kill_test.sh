#!/usr/bin/env bash
# kill_test.sh PLAYTEST DATA SCRIPT KILLS SEED: the game killed at KILLS random moments (drawn
# from SEED) of SCRIPT, each run from an empty save folder. After every kill, the save and the
# preferences that the game would load (the file, else its previous good copy) are, byte for
# byte, a whole text the game wrote (its save trace keeps each one before it reaches the disk:
# a price and its item are committed in one frame, so they land both or neither), and the game
# starts on them with no error logged. Prints the kill moments and a summary.
set -euo pipefail
playtest="$1"
data="$2"
script="$3"
kills="${4:-10}"
RANDOM="${5:-1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One whole run, to spread the kills over its length.
started=$(now_ms)
"$playtest" --data "$data" --saves "$work/whole" "$script" >"$work/whole.log" 2>&1 || {
  cat "$work/whole.log"
  echo "the script does not pass without kills"
  exit 1
}
length=$(($(now_ms) - started))
echo "a whole run takes ${length} ms"

finished=0
for ((kill = 1; kill <= kills; kill++)); do
  saves="$work/saves" trace="$work/trace"
  rm -rf "$saves" "$trace"
  at=$(((RANDOM * 32768 + RANDOM) % (length + 1)))
  "$playtest" --data "$data" --saves "$saves" --save-trace "$trace" "$script" >"$work/run.log" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" || { cat "$work/run.log"; echo "kill $kill: the run failed before the kill"; exit 1; }
    finished=$((finished + 1))
  fi
  for name in save.json preferences.json; do
    file="$saves/$name"
    [[ -e "$file" ]] || file="$saves/$name.prev"
    [[ -e "$file" ]] || continue  # killed before the first write
    written=false
    for copy in "$trace/$name".*; do
      if [[ -e "$copy" ]] && cmp -s "$file" "$copy"; then written=true && break; fi
    done
    if ! $written; then
      echo "kill $kill at ${at} ms: $file is not a text that the game wrote:"
      cat "$file"
      exit 1
    fi
  done
  if ! "$playtest" --data "$data" --saves "$saves" - >"$work/load.log" 2>&1 <<<"until Level_Start"; then
    cat "$work/load.log"
    echo "kill $kill at ${at} ms: the game does not start on the saves it left"
    exit 1
  fi
  if compgen -G "$saves/*.damaged-*" >/dev/null; then
    echo "kill $kill at ${at} ms: a save was found damaged"
    exit 1
  fi
  echo "kill $kill at ${at} ms: $(tr -d ' \n' <"$saves/save.json" 2>/dev/null |
    grep -oE '"(CurrentLevelID|Currency_Soft)":\{"int":-?[0-9]+\}' | tr '\n' ' ')"
done
echo "$kills kills ($finished after the script had ended): every save loaded and was a whole text"
