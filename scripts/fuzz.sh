#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, the fuzz preset) and runs one, or all, for a while.
# Usage: scripts/fuzz.sh TARGET|all SECONDS
#   TARGET: bridge datetime json layout savecode savedata server tables unescape
# Seeds come from tests/fuzz/corpus/TARGET (never written); what the run finds goes to
# build/fuzz/corpus/TARGET, a crash to build/fuzz/crashes/ (copy it into the seed folder
# once fixed, so it stays a regression input). Prints executions per second and coverage.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET|all SECONDS}"
seconds="${2:?usage: scripts/fuzz.sh TARGET|all SECONDS}"
bash scripts/bootstrap.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${TM_FUZZ_JOBS:-6}"

if [ "$target" = "all" ]; then
  targets=()
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
else
  targets=("$target")
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  exe="build/fuzz/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "no fuzz target $t" >&2; exit 2; }
  work="build/fuzz/corpus/$t"
  crashes="build/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  log="build/fuzz/$t.log"
  echo "== fuzz_$t for ${seconds}s"
  if "$exe" "$work" "tests/fuzz/corpus/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$crashes/" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$t")
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -n 5 || true
  fi
  # The last status line carries the coverage; the final stats the speed.
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || true)
  execs=$(grep -Eo 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
  echo "fuzz_$t: $status, ${execs:-?} exec/s, ${runs:-?} runs, ${cov:-no coverage line} (log $log)"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
