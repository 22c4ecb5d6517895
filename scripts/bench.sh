#!/usr/bin/env bash
# Builds and runs every benchmark in the release build. --smoke runs each one briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
args=()
if [ "${1:-}" = "--smoke" ]; then
  args=(--benchmark_min_time=0.01)
fi
shopt -s nullglob
# Every benchmark runs; any that fails (an error or a missed target) fails the script.
failed=()
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "${args[@]}" || failed+=("$(basename "$b")")
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
