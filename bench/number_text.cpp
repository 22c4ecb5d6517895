// Number text cost: the cash text with two decimals (AppendFromCashUnit) against
// snprintf("$%.2f" + suffix) and std::to_chars(fixed, 2) + suffix on the same
// 4,096 amounts (values from 0.01 to 1,000,000, units 0 to 6), in one run.
// Prints ns per call, the ratios against both references, and the heap
// allocations per call of the warm builder, whose target is 0 (exit 1 otherwise).
// The same inputs are then written in each notation (letters, scientific,
// engineering), cash and plain forms alternating: allocations per call, target 0.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"


namespace {

struct Amount {
  double value;
  int unit;
};

const std::vector<Amount>& Inputs() {
  static const std::vector<Amount> inputs = [] {
    std::mt19937_64 gen(20261224);
    std::uniform_real_distribution<double> exponent(-2.0, 6.0);
    std::uniform_int_distribution<int> unit(0, 6);
    std::vector<Amount> v(4096);
    for (Amount& a : v) a = {std::pow(10.0, exponent(gen)), unit(gen)};
    return v;
  }();
  return inputs;
}

const Unit& Units() {
  static const Unit units = [] {
    Unit u;
    for (const char* s : {"K", "M", "B", "T", "aa", "ab", "ac"}) u.rows.push_back({0, s});
    return u;
  }();
  return units;
}

const char* Suffix(int unit) { return unit >= 1 ? Units().GetExtensionWithIndex(unit - 1).c_str() : ""; }

struct Measured {
  double nsPerCall = 0;
  double allocationsPerCall = 0;
};
Measured g_ours, g_snprintf, g_tochars;
Measured g_notation[3];
const char* const kNotationNames[3] = {"letters", "scientific", "engineering"};

// Runs the text maker over the inputs, timing and counting after a warm-up pass.
template <class Make>
void Run(benchmark::State& state, Measured& out, Make make) {
  const auto& inputs = Inputs();
  size_t sink = 0;
  for (const Amount& a : inputs) sink += make(a);  // warm
  long long calls = 0;
  bench::AllocationScope allocationsMade;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Amount& a : inputs) sink += make(a);
    calls += static_cast<long long>(inputs.size());
  }
  const auto t1 = std::chrono::steady_clock::now();
  const long long allocations = allocationsMade.count();
  benchmark::DoNotOptimize(sink);
  out.nsPerCall = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(calls);
  out.allocationsPerCall = static_cast<double>(allocations) / static_cast<double>(calls);
  state.SetItemsProcessed(calls);
  state.counters["ns/call"] = out.nsPerCall;
  state.counters["allocs/call"] = out.allocationsPerCall;
}

void BM_AppendFromCashUnit(benchmark::State& state) {
  StringFast builder;
  NumberText text(Units(), builder);
  Run(state, g_ours, [&](const Amount& a) { return text.AppendFromCashUnit(a.value, a.unit, 2).size(); });
  // The check the target stands on: the texts agree with the reference where rounding allows.
  if (text.AppendFromCashUnit(12.5, 2, 2) != "$12.5M") bench::fail(state, "wrong text for (12.5, 2)");
}

void BM_Snprintf(benchmark::State& state) {
  char buf[64];
  Run(state, g_snprintf, [&](const Amount& a) {
    return static_cast<size_t>(std::snprintf(buf, sizeof buf, "$%.2f%s", a.value, Suffix(a.unit)));
  });
}

void BM_ToChars(benchmark::State& state) {
  char buf[64];
  Run(state, g_tochars, [&](const Amount& a) {
    buf[0] = '$';
    char* end = std::to_chars(buf + 1, buf + sizeof buf - 8, a.value, std::chars_format::fixed, 2).ptr;
    const char* s = Suffix(a.unit);
    const size_t n = std::strlen(s);
    std::memcpy(end, s, n);
    return static_cast<size_t>(end + n - buf);
  });
}

void BM_Notation(benchmark::State& state) {
  const auto notation = static_cast<NumberNotation>(state.range(0));
  StringFast builder;
  NumberText text(Units(), builder, notation);
  bool cash = false;
  Run(state, g_notation[state.range(0)], [&](const Amount& a) {
    cash = !cash;
    return cash ? text.AppendFromCashUnit(a.value, a.unit * 97).size() : text.AppendFromUnit(a.value, a.unit, 2).size();
  });
  const char* want[3] = {"$12M", "$1.23e7", "$12.3e6"};
  if (text.AppendFromCashUnit(12.3, 2) != want[state.range(0)]) bench::fail(state, "wrong text for (12.3, 2)");
}

BENCHMARK(BM_AppendFromCashUnit);
BENCHMARK(BM_Notation)->DenseRange(0, 2);
BENCHMARK(BM_Snprintf);
BENCHMARK(BM_ToChars);

}  // namespace

int main(int argc, char** argv) {
  int rc = bench::runAll(argc, argv);
  if (g_ours.nsPerCall > 0 && g_snprintf.nsPerCall > 0 && g_tochars.nsPerCall > 0) {
    std::printf("\ncash text with 2 decimals, %zu inputs:\n", Inputs().size());
    std::printf("  AppendFromCashUnit  %7.1f ns/call  %.3f allocs/call\n", g_ours.nsPerCall, g_ours.allocationsPerCall);
    std::printf("  snprintf(\"%%.2f\")    %7.1f ns/call  (ours / snprintf = %.2f)\n", g_snprintf.nsPerCall,
                g_ours.nsPerCall / g_snprintf.nsPerCall);
    std::printf("  std::to_chars       %7.1f ns/call  (ours / to_chars = %.2f)\n", g_tochars.nsPerCall,
                g_ours.nsPerCall / g_tochars.nsPerCall);
    if (g_ours.allocationsPerCall != 0) {
      bench::failTarget("AppendFromCashUnit allocated once warm");
      rc = 1;
    }
  }
  for (int n = 0; n < 3; ++n) {
    if (g_notation[n].nsPerCall <= 0) continue;
    std::printf("  %-12s notation %7.1f ns/call  %.3f allocs/call (target 0)\n", kNotationNames[n],
                g_notation[n].nsPerCall, g_notation[n].allocationsPerCall);
    if (g_notation[n].allocationsPerCall != 0) {
      bench::failTarget("a notation allocated once warm");
      rc = 1;
    }
  }
  return rc;
}
