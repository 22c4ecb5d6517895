#!/usr/bin/env bash
# A long headless autoplay run that watches for leaks: every simulated hour the
# game's health line (resident and peak memory, live objects, idle pooled
# objects, store size, heap in use); the resident size of the last hour must
# stay within TM_SOAK_RSS_MARGIN percent (10 by default) of the first hour's.
# At the end the store is reopened, checked, and its saved level and coins
# compared with what the game showed last.
#   scripts/soak.sh [HOURS]   (24 by default; not part of CI)
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-24}"
source scripts/game-exe.sh
command -v sqlite3 >/dev/null || { echo "soak: sqlite3 missing (scripts/bootstrap.sh)" >&2; exit 1; }

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
log="$dir/soak.log"
seconds=$((hours * 3600))
echo "soak: $hours simulated hours, data in $dir"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --headless --autoplay --scene Scene-Dev --seed 1 \
  --seconds "$seconds" --data-dir "$dir/data" >"$log" 2>"$dir/stderr.log" || {
  echo "soak: the game failed" >&2; tail -20 "$dir/stderr.log" >&2; exit 1; }

echo "hour  rss_kB  peak_kB  objects  pooled_idle  store_bytes  heap_kB"
awk '/^autoplay health/ { printf "%4d  %6d  %7d  %7d  %11d  %11d  %7d\n", $3 / 3600, $6, $9, $12, $15, $17, $20 }' "$log"
summary="$(grep '^autoplay summary' "$log")"
echo "$summary"

# After the first hour the game holds what it needs; growth from there on is a leak.
margin="${TM_SOAK_RSS_MARGIN:-10}"
awk -v margin="$margin" '/^autoplay health/ { if (!first) first = $6; last = $6; hour = $3 / 3600 }
  END {
    if (!first) { print "soak: no health line" > "/dev/stderr"; exit 1 }
    growth = (last - first) * 100 / first
    printf "rss: hour 1 %d kB, hour %d %d kB (%+.1f %%, at most +%d %%)\n", first, hour, last, growth, margin
    if (growth > margin) { print "soak: the resident size grew after the first hour" > "/dev/stderr"; exit 1 }
  }' "$log"

store="$dir/data/data/store.db"
[ -f "$store" ] || { echo "soak: no store at $store" >&2; exit 1; }
integrity="$(sqlite3 "$store" 'PRAGMA integrity_check')"
[ "$integrity" = ok ] || { echo "soak: store integrity: $integrity" >&2; exit 1; }
echo "store: integrity ok, $(stat -c %s "$store") bytes"

value() { sqlite3 "$store" "SELECT value FROM kv WHERE key = '$1'"; }
saved_level="$(value PlayerLevel)"
saved_coins="$(value PlayerCoins)"
saved_unit="$(value PlayerCoinsUnit)"
shown_level="$(sed -n 's/.*player level \([0-9]*\),.*/\1/p' <<<"$summary")"
shown_coins="$(sed -n 's/.*coins \([0-9.e+-]*\),.*/\1/p' <<<"$summary")"
echo "saved: level $saved_level, coins $saved_coins x 1000^${saved_unit:-0}; shown: level $shown_level, coins $shown_coins"
[ "$saved_level" = "$shown_level" ] || { echo "soak: saved level differs from the shown one" >&2; exit 1; }
# Coins are saved when their whole mantissa changes, so the store may trail by less than one unit of it;
# the summary rounds to four digits.
awk -v m="$saved_coins" -v u="${saved_unit:-0}" -v shown="$shown_coins" 'BEGIN {
  step = 1000 ^ u; saved = m * step; diff = shown - saved; if (diff < 0) diff = -diff
  if (diff > step + shown * 5e-4) { print "soak: saved coins " saved " differ from the shown " shown > "/dev/stderr"; exit 1 }
}'
echo "soak: ok"
