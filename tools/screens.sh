#!/usr/bin/env bash
# Writes a PNG of every panel of the first stage, as a player sees it, into a folder for review:
# the game runs headless on the late-game save for a few simulated seconds, opens the panel and
# draws the frame offscreen at the phone's portrait size (and the bare heads-up view as "Hud.png").
#   tools/screens.sh [OUT_DIR] [WxH]      (default: build/screens, 540x960)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screens}
size=${2:-540x960}
game=./build/default/app/junkyard
[ -x "$game" ] || { echo "build the game first: ./build.sh test" >&2; exit 1; }
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
panels=(Hud Marketplace BarnFind JunkVehicle PartsDepartment ToolRental Yard ServiceArea Parking Checkout Advertising Options StageSelection Management Cards Missions DailyRewards)
for panel in "${panels[@]}"; do
  rm -rf "$data"/*
  cp tests/fixtures/headless/late-game.json "$data/SaveFile.json"
  open=()
  [ "$panel" = Hud ] || open=(--open "$panel")
  if "$game" --headless --seconds 3 "${open[@]}" --window "$size" --screenshot "$out/$panel.png" \
      --data-dir "$data" --time-server http://127.0.0.1:9/ >/dev/null 2>"$data/log"; then
    echo "$out/$panel.png"
  else
    echo "$panel: failed" >&2
    tail -3 "$data/log" >&2
  fi
done
