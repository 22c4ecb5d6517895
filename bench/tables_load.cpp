// Time to read and check every configuration table (the start-up cost of the game data).
#include <benchmark/benchmark.h>

#include "bench/BenchRun.h"
#include "data/tables/GameTables.h"

static void BM_ReadAllTables(benchmark::State& state) {
  const std::string dir = GameTables::DefaultDirectory();
  for (auto _ : state) {
    GameTables tables = GameTables::Read(dir);
    benchmark::DoNotOptimize(tables);
  }
  state.SetLabel("all tables in " + dir);
}
BENCHMARK(BM_ReadAllTables)->Unit(benchmark::kMillisecond);

TM_BENCH_MAIN()
