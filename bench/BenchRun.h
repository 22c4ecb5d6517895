#pragma once
// The benchmarks' shared main: a benchmark that fails (bench::fail, or the
// library's SkipWithError) or misses a deterministic target (bench::failTarget)
// makes the executable exit 1, so scripts and CI stop on it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline std::atomic<int>& failures() {
  static std::atomic<int> n{0};
  return n;
}

// Stops the running benchmark with the reason; counted once per call.
inline void fail(benchmark::State& state, const std::string& why) {
  ++failures();
  state.SkipWithError(why.c_str());
}

// A deterministic target missed (checked after the timed loop).
inline void failTarget(const std::string& why) {
  ++failures();
  std::fprintf(stderr, "target missed: %s\n", why.c_str());
}

class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) ++errors;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

// A short --benchmark_min_time (the smoke run): benchmarks with a fixed
// amount of work shorten it too.
inline bool smokeRun(int argc, char** argv) {
  const std::string flag = "--benchmark_min_time=";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind(flag, 0) == 0 && std::strtod(a.c_str() + flag.size(), nullptr) < 0.1) return true;
  }
  return false;
}

// Runs the registered benchmarks; 0 when all ran without error and met their targets.
inline int runAll(int argc, char** argv) {
  failures() = 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.errors > 0 || failures().load() > 0) {
    std::fprintf(stderr, "benchmark errors or missed targets: exit 1\n");
    return 1;
  }
  return 0;
}

}  // namespace bench

#define TM_BENCH_MAIN() \
  int main(int argc, char** argv) { return bench::runAll(argc, argv); }
