#!/usr/bin/env bash
# The game quit after level 1 and started again from the same saves: level 2 and the coins are
# there. Runs playtest twice on one save folder.
set -euo pipefail
playtest="$1"
data="$2"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
"$playtest" --data "$data" --saves "$saves" - <<'SCRIPT'
until Level_Start
wait 0.3
throw Target 0.55 25
until LevelFinishCurrencyPopup
wait 2
tap Next
until Level_Start
SCRIPT
"$playtest" --data "$data" --saves "$saves" - <<'SCRIPT'
until Level_Start
expect save CurrentLevelID 1
expect save Currency_Soft 10
expect "/HUD/Level" Text _text == "Level 2"
expect "/Popups/Overlay/Currency Popup/Counter/Amount" Text _text == 10
SCRIPT
