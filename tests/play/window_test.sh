#!/usr/bin/env bash
# The real program in a real window: under a virtual X display, the window shows the game's icon,
# xdotool clicks a button, drags, resizes the window and closes it; the program must exit 0
# without logging an error. Then the game itself: level 1 is won with a drag.
set -euo pipefail
program="$1"
data="$2"
closer="$3"
work=$(mktemp -d)
display=""
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for number in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
  if kill -0 "$xvfb" 2>/dev/null; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
export DISPLAY="$display"
unset SDL_VIDEODRIVER

"$program" --offline --data "$data" --scene samples/widgets --saves "$work/saves" >"$work/game.log" 2>&1 &
game=$!
window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --name '^Tumbleshot$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { cat "$work/game.log"; echo "the window did not appear"; exit 1; }
sleep 1
# The window carries the game's icon, for the title bar and the task switcher.
# (Read whole first: grep -q stops reading early, and under pipefail xprop's broken pipe would fail.)
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q "Icon (128 x 128)" <<<"$icon" || { echo "the window shows no icon"; exit 1; }

# Play sits at the bottom left of the panel in the 540x960 window.
xdotool mousemove --window "$window" 135 840 click 1
sleep 0.3
# Drag the grid.
xdotool mousemove --window "$window" 270 600 mousedown 1
for y in 580 540 500 460; do xdotool mousemove --window "$window" 270 "$y"; sleep 0.05; done
xdotool mouseup 1
sleep 0.3
xdotool windowsize "$window" 720 720
sleep 0.5
"$closer" "$window"

for _ in $(seq 1 150); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$game" 2>/dev/null; then
  cat "$work/game.log"
  echo "the program did not end when its window was closed"
  exit 1
fi
status=0
wait "$game" || status=$?
game=""
cat "$work/game.log"
if [ "$status" -ne 0 ]; then echo "the program exited with $status"; exit 1; fi
if grep -q '^error: ' "$work/game.log"; then echo "the program logged an error"; exit 1; fi

# The game itself from an empty save: level 1 is won by a drag from the middle of the window,
# up and to the right, the way `throw Target 0.55 25` swipes in playtest. The terminal shows only
# warnings and errors, so the level's events are read from the analytics stand-in's file.
"$program" --offline --data "$data" --saves "$work/game_saves" >"$work/level.log" 2>&1 &
game=$!
window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --name '^Tumbleshot$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && grep -qs '"event":"Level_Start"' "$work/game_saves/mobile_analytics.jsonl" && break
  sleep 0.2
done
[ -n "$window" ] || { cat "$work/level.log"; echo "the game window did not appear"; exit 1; }
sleep 1
xdotool mousemove --window "$window" 221 510 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $((221 + 98 * step / 6)) $((510 - 59 * step / 6))
  sleep 0.05
done
sleep 0.1
xdotool mouseup 1
won=""
for _ in $(seq 1 50); do
  grep -qs '"event":"Level_Finish"' "$work/game_saves/mobile_analytics.jsonl" && { won=1; break; }
  sleep 0.2
done
"$closer" "$window"
for _ in $(seq 1 150); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$game" 2>/dev/null && { cat "$work/level.log"; echo "the game did not end"; exit 1; }
game=""
[ -n "$won" ] || { cat "$work/level.log"; echo "level 1 was not won in the window"; exit 1; }
if grep -q '^error: ' "$work/level.log"; then cat "$work/level.log"; echo "the game logged an error"; exit 1; fi
if grep -q '^\[' "$work/level.log"; then cat "$work/level.log"; echo "the game printed its trace"; exit 1; fi
echo "window test passed"
