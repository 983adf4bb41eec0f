#!/usr/bin/env bash
# install_test.sh BUILD_DIR [MEGABYTES]: `cmake --install` into a fresh prefix; the installed game
# is stripped and, when MEGABYTES is above 0 (40 by default), smaller than that; the desktop's
# menu entry, icons and AppStream description are where a desktop looks and pass their
# validators, the fonts' licences are installed beside it, and the game, started from another
# folder with none of the source or build tree's help, runs its first scenes with no error until
# it is asked to quit.
set -euo pipefail
build="$1"
megabytes="${2:-40}"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for licence in Quicksand.copyright CherryBomb.copyright; do
  grep -q "License: OFL-1.1" "$prefix/share/doc/Tumbleshot/fonts/$licence" ||
    { echo "the licence $licence is not installed"; exit 1; }
done
game="$prefix/bin/tumbleshot"
if readelf -S "$game" | grep -q '\.debug_'; then echo "the installed game keeps its debug information"; exit 1; fi
size=$(stat -c %s "$game")
if (( megabytes > 0 && size >= megabytes * 1000 * 1000 )); then
  echo "the installed game takes $size bytes, more than $megabytes MB"
  exit 1
fi

id=org.tumbleshot.Tumbleshot
entry="$prefix/share/applications/$id.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=tumbleshot" "$entry" && grep -qx "Icon=$id" "$entry" ||
  { echo "the desktop entry does not start the game with its icon"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
for side in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png"
  [[ -s "$icon" ]] || { echo "no ${side}-pixel icon"; exit 1; }
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [[ $w -eq $side && $h -eq $side ]] || { echo "the ${side}-pixel icon is ${w}x${h}"; exit 1; }
done

cd "$elsewhere"
# SDL turns the interrupt into a request to quit, which the game obeys at its next frame.
status=0
timeout --preserve-status -s INT -k 30 10 "$prefix/bin/tumbleshot" --offline --saves "$elsewhere/saves" >log 2>&1 || status=$?
cat log
[[ $status -eq 0 ]] || { echo "the installed game exited with $status"; exit 1; }
if grep -q "^error: " log; then echo "the installed game logged an error"; exit 1; fi
[[ -s "$elsewhere/saves/save.json" ]] || { echo "the installed game saved nothing"; exit 1; }
echo "installed into $prefix: started from $elsewhere, ran, quit and saved"
