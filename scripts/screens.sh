#!/usr/bin/env bash
# Renders the main screens headless into docs/screens/ in zh-CN and en: the
# game scene mid-round (after ten seeded autoplay minutes), each dialog opened
# through its button on that saved game, the wheel and bonus scenes. Every
# shot keeps the seeded date, so no time away (and no offline dialog) comes
# between them. PNGs are compressed with optipng when it is installed.
#   scripts/screens.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
source scripts/game-exe.sh
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

game() { "$exe" --headless --data-dir "$work/data" "$@" >>"$work/log" 2>&1 || {
  echo "screens: the game failed on: $*" >&2; tail -20 "$work/log" >&2; exit 1; }; }

# One saved game far enough in for every button to be open.
game --autoplay --scene Scene-Dev --seconds 600 --seed 1
for lang in zh-CN en; do
  game --scene Scene-Dev --seed 1 --seconds 3 --lang "$lang" --screenshot "$out/game-$lang.png"
  for button in btnMissions btnShop btnEquipment btnBoosts btnSpeedUp btnMoreCash btnSettings btnAddDiamonds btnExchange; do
    name="${button#btn}"; name="${name#Add}"
    game --scene Scene-Dev --seed 1 --seconds 2 --lang "$lang" --press "$button" --screenshot "$out/${name,,}-$lang.png"
  done
  for scene in wheel bonus; do
    game --scene "$scene" --seed 1 --seconds 2 --lang "$lang" --screenshot "$out/$scene-$lang.png"
  done
done
if command -v optipng >/dev/null; then optipng -quiet -o2 "$out"/*.png; fi
ls "$out"
