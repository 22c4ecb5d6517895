#!/usr/bin/env bash
# A seeded headless autoplay run turned into plots of the economy: coins and
# profit per second (log scale), player level and highest item level, the
# minutes between purchases, and the coins earned per hour over simulated time.
# Then it checks the pace and exits 1 when a target is missed:
#   - no stretch of more than 10 minutes without a purchase or a merge in the first 6 hours;
#   - item level 10 within 30 minutes;
#   - every 4-hour block earns more coins than the block before it.
#   scripts/economy-report.sh [HOURS] [OUT_DIR]   (24 hours, docs/economy by default)
# With TM_REPORT_CSV set, plots and checks that CSV instead of running the game.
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

# Columns: sim_seconds,player_level,round,highest_item_level,coins,diamonds,profit_per_sec,live_enemies,
#          purchases,merges,coins_earned (the last three counted in the minute)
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

# The gap between two minutes with purchases is the time between purchases.
awk -F, 'NR > 1 && $9 > 0 { if (last != "") printf "%s,%s\n", $1, ($1 - last) / 60; last = $1 }' \
  "$csv" >"$work/purchases.csv"
if [ -s "$work/purchases.csv" ]; then
  gnuplot <<GP
$common
set output "$out/purchase-gaps.png"
set title "Minutes between minutes with purchases"
set ylabel "minutes"
set logscale y
plot "$work/purchases.csv" using (\$1/3600):2 with points pt 7 ps 0.6 title "gap"
GP
fi

awk -F, 'NR > 1 { h = int(($1 - 1) / 3600); e[h] += $11; if (h > n) n = h } END { for (i = 0; i <= n; ++i) printf "%d,%.6g\n", i + 1, e[i] }' \
  "$csv" >"$work/hourly.csv"
gnuplot <<GP
$common
set output "$out/earned-per-hour.png"
set title "Coins earned per simulated hour"
set xrange [0:*]
set logscale y
set format y "1e%L"
set style fill solid 0.6
set boxwidth 0.8
plot "$work/hourly.csv" using (\$1 - 0.5):(\$2 > 0 ? \$2 : 1/0) with boxes title "coins earned"
GP

# The checks. A run shorter than a target's window is checked over what it has.
awk -F, '
  NR == 1 { next }
  {
    minute = $1 / 60
    if (item10 == "" && $4 >= 10) item10 = minute
    if ($1 <= 6 * 3600) {
      if ($9 + $10 == 0) { flat++; if (flat > longest) { longest = flat; from = minute - flat + 1 } } else flat = 0
    }
    block = int(($1 - 1) / (4 * 3600)); earned[block] += $11; if (block > blocks) blocks = block
    last = $1
  }
  END {
    bad = 0
    stretch = sprintf("economy-report: longest flat stretch in the first 6 h: %d min", longest)
    if (longest > 0) stretch = stretch sprintf(" (from minute %d)", from)
    if (longest > 10) { stretch = stretch "  MISSED (target 10 min at most)"; bad = 1 }
    print stretch
    if (item10 == "") { print "economy-report: item level 10 never reached  MISSED (target 30 min)"; bad = 1 }
    else {
      reached = sprintf("economy-report: item level 10 at minute %d", item10)
      if (item10 > 30) { reached = reached "  MISSED (target 30 min)"; bad = 1 }
      print reached
    }
    full = int(last / (4 * 3600))
    line = "economy-report: coins earned per 4 h block:"
    for (b = 0; b < full; ++b) line = line sprintf(" %.3g", earned[b])
    print line
    for (b = 1; b < full; ++b)
      if (earned[b] <= earned[b - 1]) {
        printf "economy-report: block %d earned no more than block %d  MISSED (target: growing)\n", b + 1, b
        bad = 1
      }
    exit bad
  }' "$csv" || status=1
ls -la "$out"
exit "${status:-0}"
