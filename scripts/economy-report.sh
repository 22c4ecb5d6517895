#!/usr/bin/env bash
# A seeded headless autoplay run turned into plots of the economy: coins and
# profit per second (log scale), player level and highest item level, and the
# coins spent between minutes (drops in the coin line) over simulated time.
#   scripts/economy-report.sh [HOURS] [OUT_DIR]   (24 hours, docs/economy by default)
# With TM_REPORT_CSV set, plots that CSV instead of running the game.
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-24}"
out="${2:-docs/economy}"
command -v gnuplot >/dev/null || { echo "economy-report: gnuplot missing (scripts/bootstrap.sh)" >&2; exit 1; }
mkdir -p "$out"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
csv="${TM_REPORT_CSV:-}"
if [ -z "$csv" ]; then
  source scripts/game-exe.sh
  csv="$out/economy.csv"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --headless --autoplay --scene Scene-Dev --seed 1 \
    --seconds $((hours * 3600)) --data-dir "$work/data" --report "$csv" >"$work/run.log" 2>&1 || {
    echo "economy-report: the game failed" >&2; tail -20 "$work/run.log" >&2; exit 1; }
  grep '^autoplay summary' "$work/run.log" || true
fi

# Columns: sim_seconds,player_level,round,highest_item_level,coins,diamonds,profit_per_sec,live_enemies
common='set datafile separator ","; set key top left; set grid; set xlabel "simulated hours"; set terminal pngcairo size 900,500 font "sans,11" noenhanced'
if ! gnuplot -e 'set terminal pngcairo' -e 'exit' 2>/dev/null; then
  common="${common/pngcairo/png}"
  common="${common/ font \"sans,11\"/}"
fi

gnuplot <<GP
$common
set output "$out/coins-profit.png"
set title "Coins and profit per second"
set logscale y
set format y "10^{%L}"
set format y "1e%L"
plot "$csv" every ::1 using (\$1/3600):(\$5 > 0 ? \$5 : 1/0) with lines lw 2 title "coins", \
     "" every ::1 using (\$1/3600):(\$7 > 0 ? \$7 : 1/0) with lines lw 2 title "profit per second"
GP

gnuplot <<GP
$common
set output "$out/levels.png"
set title "Player level and highest item level"
plot "$csv" every ::1 using (\$1/3600):2 with lines lw 2 title "player level", \
     "" every ::1 using (\$1/3600):4 with lines lw 2 title "highest item level"
GP

# Minutes whose coins fell are minutes with purchases; the gap between two of them is the time between purchases.
awk -F, 'NR > 2 && $5 < prev { if (last != "") printf "%s,%s\n", $1, ($1 - last) / 60; last = $1 } NR > 1 { prev = $5 }' \
  "$csv" >"$work/purchases.csv"
if [ -s "$work/purchases.csv" ]; then
  gnuplot <<GP
$common
set output "$out/purchase-gaps.png"
set title "Minutes between minutes with spending (coins fell)"
set ylabel "minutes"
set logscale y
plot "$work/purchases.csv" using (\$1/3600):2 with points pt 7 ps 0.6 title "gap"
GP
fi
ls -la "$out"
