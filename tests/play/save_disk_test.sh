#!/usr/bin/env bash
# save_disk_test.sh PLAYTEST DATA: level 1 is won and saved; then level 2 is played on a save
# folder whose disk is full, and again on one that is read-only. Each time the failed write is
# logged, the level is still won, the save on the disk is the one from before, whole, and each
# analytics file beside it warns of its failed writes once, not at every event. With
# room again, the game saves. The folders are mounts in a mount namespace of the test's own;
# without the right to make one the test is skipped (exit 77).
set -euo pipefail
if [[ -z "${SAVE_DISK_TEST_INSIDE:-}" ]]; then
  unshare -m true 2>/dev/null || { echo "cannot make a mount namespace: skipped"; exit 77; }
  SAVE_DISK_TEST_INSIDE=1 exec unshare -m --propagation private "$0" "$@"
fi
playtest="$1"
data="$2"
work=$(mktemp -d)
trap 'umount -q "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/saves" "$work/disk"

"$playtest" --data "$data" --saves "$work/saves" - >"$work/level1.log" 2>&1 <<'SCRIPT' || { cat "$work/level1.log"; exit 1; }
until Level_Start
wait 0.3
throw Target 0.55 25
until LevelFinishCurrencyPopup
wait 2
tap Next
until Level_Start
wait 1
expect save CurrentLevelID 1
SCRIPT
cp "$work/saves/save.json" "$work/before.json"

level2='until Level_Start
expect save CurrentLevelID 1
wait 0.3
throw "Low Target" 0.45 20
wait 3
throw "High Target" 0.8 20
until Level_Finish
wait 1'

# play_on_broken_disk NAME WHY: level 2 on the disk at $work/disk; the writes fail with WHY.
play_on_broken_disk() {
  local log="$work/$1.log"
  if "$playtest" --data "$data" --saves "$work/disk" - >"$log" 2>&1 <<<"$level2"; then
    cat "$log"
    echo "$1: nothing was logged about the failed save"
    exit 1
  fi
  grep -q "could not save: .*$2" "$log" || { cat "$log"; echo "$1: the failed save is not logged"; exit 1; }
  grep -q "error(s) were logged" "$log" && ! grep -qE "^-:[0-9]+:" "$log" ||
    { cat "$log"; echo "$1: the level did not go on"; exit 1; }
  grep -q "^event Level_Finish " "$log" || { cat "$log"; echo "$1: level 2 was not won"; exit 1; }
  local repeated
  repeated=$(grep -oE '[a-z_]+\.jsonl: could not' "$log" | sort | uniq -d)
  [[ -z "$repeated" ]] || { cat "$log"; echo "$1: warned more than once: $repeated"; exit 1; }
  cmp -s "$work/disk/save.json" "$work/before.json" ||
    { echo "$1: the save on the disk changed:"; cat "$work/disk/save.json"; exit 1; }
  echo "$1: logged, level 2 won, the save from before kept"
}

mount -t tmpfs -o size=256k tmpfs "$work/disk"
cp "$work/saves/"*.json "$work/disk/"
dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null || true
play_on_broken_disk full "No space left on device"

rm "$work/disk/filler"
rm -f "$work/disk/"*.tmp
mount -o remount,ro "$work/disk"
play_on_broken_disk read-only "Read-only file system"

mount -o remount,rw "$work/disk"
"$playtest" --data "$data" --saves "$work/disk" - >"$work/room.log" 2>&1 <<<"$level2" || { cat "$work/room.log"; exit 1; }
if cmp -s "$work/disk/save.json" "$work/before.json"; then echo "with room again, nothing was saved"; exit 1; fi
echo "with room again: saved"
