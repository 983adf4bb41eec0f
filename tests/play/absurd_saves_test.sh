#!/usr/bin/env bash
# absurd_saves_test.sh PLAYTEST DATA: a save made by earning and buying over two levels, edited so
# that every number holds an absurd value (the largest, the smallest, zero) or a value of another
# kind, every flag is turned and every text is junk; on each, the game starts a level and takes a
# throw that loses the ball off the island (counting one more loss), with no error logged.
set -euo pipefail
playtest="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here="$(cd "$(dirname "$0")" && pwd)"
"$playtest" --data "$data" --saves "$work/made" "$here/earn_and_buy.play" >"$work/made.log" 2>&1 ||
  { cat "$work/made.log"; exit 1; }

# edit NAME SED-SCRIPT: a copy of the made save, edited.
edit() {
  mkdir -p "$work/$1"
  sed -E "$2" "$work/made/save.json" >"$work/$1/save.json"
}
edit largest 's/("int": )-?[0-9]+/\12147483647/; s/("long": )-?[0-9]+/\19223372036854775807/;
              s/("float": )[-0-9.e+]+/\13.4028234663852886e+38/'
edit smallest 's/("int": )-?[0-9]+/\1-2147483648/; s/("long": )-?[0-9]+/\1-9223372036854775808/;
               s/("float": )[-0-9.e+]+/\1-3.4028234663852886e+38/'
edit zero 's/("int": )-?[0-9]+/\10/; s/("long": )-?[0-9]+/\10/; s/("float": )[-0-9.e+]+/\10/'
edit retyped 's/"int": (-?[0-9]+)/"string": "\1"/; s/"long": (-?[0-9]+)/"float": \1/'
edit flipped 's/("bool": )true/\1TRUE/; s/("bool": )false/\1true/; s/("bool": )TRUE/\1false/;
              s/("string": )".*"/\1"\\u0000\\ud83d\\ude00 \/..\/..\/etc %s %n {}"/'

for kind in largest smallest zero retyped flipped; do
  if ! "$playtest" --data "$data" --saves "$work/$kind" - >"$work/$kind.log" 2>&1 <<'SCRIPT'; then
until Level_Start
wait 0.5
swipe -0.2 -0.2
until Level_Fail
SCRIPT
    echo "--- the save with the $kind values:"
    cat "$work/$kind/save.json"
    cat "$work/$kind.log"
    echo "the game did not start a level on the save with the $kind values"
    exit 1
  fi
  echo "$kind: $(grep -m1 '^event Level_Start' "$work/$kind.log")"
done
