#!/usr/bin/env bash
# From an empty save: level 1 won, the finish popup, level 2; the game reports the scene, the level
# and its start in that order, and the win before the last target's completion. Then the game quits
# and starts again from the same saves: level 2 and the coins are there. Runs playtest twice on one
# save folder.
set -euo pipefail
playtest="$1"
data="$2"
saves=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$saves" "$log"' EXIT
"$playtest" --data "$data" --saves "$saves" - >"$log" <<'SCRIPT' || { cat "$log"; exit 1; }
until Level_Start
wait 0.3
throw Target 0.55 25
until LevelFinishCurrencyPopup
wait 2
tap Next
until Level_Start
SCRIPT
order=$(sed -nE 's/^event (Scene_Loaded|Level_Loaded|Level_Start|Level_Finish|Target_Complete)( .*)?$/\1/p' \
  "$log" | tr '\n' ' ')
wanted="Scene_Loaded Level_Loaded Level_Start Level_Finish Target_Complete Scene_Loaded Level_Loaded Level_Start "
if [[ "$order" != "$wanted" ]]; then
  cat "$log"
  echo "the events came as: $order"
  echo "expected:           $wanted"
  exit 1
fi
grep -q '^event Level_Start level_id=2' "$log" || { echo "level 2 did not start"; exit 1; }
"$playtest" --data "$data" --saves "$saves" - <<'SCRIPT'
until Level_Start
expect save CurrentLevelID 1
expect save Currency_Soft 10
expect "/HUD/Level" Text _text == "Level 2"
expect "/Popups/Screen/Currency Popup/Counter/Amount" Text _text == 10
SCRIPT
