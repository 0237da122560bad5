#!/usr/bin/env bash
# Plays the shipped game headless with the scripted player, one run a seed, and writes each run's
# timeline (timeline.csv), chart (chart.png), summary (summary.txt), purchases and collections
# (events.csv) and game log under one results folder outside the repository.
#   tools/pace.sh [HOURS] [SEEDS...]      HOURS of simulated play (default 8), SEEDS (default 0 1 2 3 4)
# PACE_OUT names the results folder (default: a new folder under /tmp); PACE_JOBS runs that many seeds
# at once (default 1); PACE_PRESET picks the build (default "default").
set -euo pipefail
cd "$(dirname "$0")/.."

hours=${1:-8}
[ $# -gt 0 ] && shift
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(0 1 2 3 4)
preset=${PACE_PRESET:-default}
jobs=${PACE_JOBS:-1}
out=${PACE_OUT:-$(mktemp -d /tmp/junkyard-pace.XXXXXX)}
mkdir -p "$out"

if command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
fi
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target junkyard_pace >/dev/null
runner="build/$preset/tools/pace/junkyard_pace"

echo "results: $out"
running=0
for seed in "${seeds[@]}"; do
  mkdir -p "$out/seed-$seed"
  "$runner" --seed "$seed" --hours "$hours" --out "$out/seed-$seed" >"$out/seed-$seed/stdout.txt" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
for seed in "${seeds[@]}"; do
  if [ -f "$out/seed-$seed/summary.txt" ]; then
    cat "$out/seed-$seed/summary.txt"
  else
    echo "seed $seed: no summary (see $out/seed-$seed/stdout.txt)"
    status=1
  fi
  echo
done
echo "results: $out"
exit $status
