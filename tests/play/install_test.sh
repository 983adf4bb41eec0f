#!/usr/bin/env bash
# install_test.sh BUILD_DIR: `cmake --install` into a fresh prefix; the installed game, started
# from another folder with none of the source or build tree's help, runs its first scenes with
# no error until it is asked to quit, and the fonts' licences are installed beside it.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for licence in Quicksand.copyright CherryBomb.copyright; do
  grep -q "License: OFL-1.1" "$prefix/share/doc/Tumbleshot/fonts/$licence" ||
    { echo "the licence $licence is not installed"; exit 1; }
done
cd "$elsewhere"
# SDL turns the interrupt into a request to quit, which the game obeys at its next frame.
status=0
timeout --preserve-status -s INT -k 30 10 "$prefix/bin/tumbleshot" --offline --saves "$elsewhere/saves" >log 2>&1 || status=$?
cat log
[[ $status -eq 0 ]] || { echo "the installed game exited with $status"; exit 1; }
if grep -q "^Error: " log; then echo "the installed game logged an error"; exit 1; fi
[[ -s "$elsewhere/saves/save.json" ]] || { echo "the installed game saved nothing"; exit 1; }
echo "installed into $prefix: started from $elsewhere, ran, quit and saved"
