// The benchmarks' shared main: any error or missed target is a failed run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/BenchRun.h"

namespace {

void Passes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
// The break leaves the loop at once, so no further iterations are timed after the error.
void FailsInTheLoop(benchmark::State& state) {
  for (auto _ : state) {
    bench::fail(state, "2 requests refused");
    break;
  }
}
// Reports through the library itself and not through bench::fail, and never enters the loop.
// runAll has to notice this kind of error too.
void SkipsWithTheLibrarysError(benchmark::State& state) { state.SkipWithError("no display"); }
void MissesItsTarget(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  // Called after a complete loop and without the state, so the benchmark's own result shows no
  // error.
  bench::failTarget("3 heap allocations in steady-state frames (target 0)");
}

int runOnly(const std::string& name) {
  // The anchors make the filter match the whole name, so one benchmark runs per call.
  std::vector<std::string> args = {"bench", "--benchmark_filter=^" + name + "$", "--benchmark_min_time=0.001"};
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must stay unchanged until runAll returns.
  for (auto& a : args) argv.push_back(a.data());
  return bench::runAll(static_cast<int>(argv.size()), argv.data());
}

TEST(BenchRunTest, AnyErrorOrMissedTargetExitsNonZero) {
  benchmark::RegisterBenchmark("Passes", Passes);
  benchmark::RegisterBenchmark("FailsInTheLoop", FailsInTheLoop);
  benchmark::RegisterBenchmark("SkipsWithTheLibrarysError", SkipsWithTheLibrarysError);
  benchmark::RegisterBenchmark("MissesItsTarget", MissesItsTarget);
  struct Case {
    const char* name;
    int exit;
  } cases[] = {
      {"Passes", 0}, {"FailsInTheLoop", 1}, {"SkipsWithTheLibrarysError", 1}, {"MissesItsTarget", 1}, {"Passes", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(runOnly(c.name), c.exit) << c.name;
}

}  // namespace
