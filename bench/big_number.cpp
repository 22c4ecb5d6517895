// Big-number arithmetic per operation: AddValue, MinusValue and IsSmaller on
// 4,096 pairs of amounts in mixed forms (values 0.1 to 10^7, units 0 to 8),
// against break_infinity.js on the same pairs in the same run (node, through
// bench/big_number_reference.sh, which installs the package on first use).
// When the reference cannot run, it says why and compares with a long double
// loop instead. Prints ns per operation and the ratios.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchRun.h"
#include "game/number/Helper.h"

namespace {

struct Pair {
  double a;
  int ua;
  double b;
  int ub;
};

const std::vector<Pair>& Inputs() {
  // Built once, on the first call, and shared by everything after it. The fixed seed gives the
  // same pairs in each run with the same standard library.
  static const std::vector<Pair> inputs = [] {
    std::mt19937_64 gen(1224);
    std::uniform_real_distribution<double> exponent(-1.0, 7.0);
    std::uniform_int_distribution<int> unit(0, 8);
    std::vector<Pair> v(4096);
    // Drawing the exponent evenly from -1 to 7 spreads the values over all magnitudes; drawing the
    // value itself evenly would leave hardly any below 10^5. Braces evaluate left to right, so the
    // draws fall in a fixed order.
    for (Pair& p : v) p = {std::pow(10.0, exponent(gen)), unit(gen), std::pow(10.0, exponent(gen)), unit(gen)};
    return v;
  }();
  return inputs;
}

enum Op { kAdd, kMinus, kSmaller, kOps };
const char* const kNames[kOps] = {"AddValue", "MinusValue", "IsSmaller"};
// Nanoseconds per operation, written by Run and read by main; an entry stays 0 while its benchmark
// has not run.
std::array<double, kOps> g_ours{};

template <class F>
void Run(benchmark::State& state, Op op, F f) {
  const auto& in = Inputs();
  double sink = 0;
  // An untimed pass first, so the clock does not start on cold caches.
  for (const Pair& p : in) sink += f(p);
  long long ops = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Pair& p : in) sink += f(p);
    ops += static_cast<long long>(in.size());
  }
  const auto t1 = std::chrono::steady_clock::now();
  // Using the sum keeps the compiler from dropping the calls that feed it.
  benchmark::DoNotOptimize(sink);
  // The library may call a benchmark several times with growing iteration counts; the last call's
  // figure stays. For example, 100 iterations make 409,600 operations, and 4.096 ms over them is
  // 10 ns each.
  g_ours[op] = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(ops);
  state.SetItemsProcessed(ops);
  state.counters["ns/op"] = g_ours[op];
}

void BM_AddValue(benchmark::State& state) {
  Run(state, kAdd, [](const Pair& p) {
    // Works on copies, because the pairs are const and reused by each pass.
    double v = p.a;
    int u = p.ua;
    Helper::AddValue(v, u, p.b, p.ub);
    return v + u;
  });
}
void BM_MinusValue(benchmark::State& state) {
  Run(state, kMinus, [](const Pair& p) {
    double v;
    int u;
    Helper::MinusValue(p.a, p.ua, p.b, p.ub, v, u);
    return v + u;
  });
}
void BM_IsSmaller(benchmark::State& state) {
  Run(state, kSmaller, [](const Pair& p) { return Helper::IsSmaller(p.a, p.ua, p.b, p.ub) ? 1.0 : 0.0; });
}
BENCHMARK(BM_AddValue);
BENCHMARK(BM_MinusValue);
BENCHMARK(BM_IsSmaller);

// ns is meant for use only when ok is true; otherwise why holds the reason that main prints.
struct Reference {
  std::string name;
  std::array<double, kOps> ns{};
  bool ok = false;
  std::string why;
};

// break_infinity.js through the bench script.
Reference BreakInfinity() {
  Reference r;
  r.name = "break_infinity.js";
  // A writable array, since mkstemp replaces the X characters in place.
  char path[] = "/tmp/tm-big-number-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) {
    r.why = "no temporary file";
    return r;
  }
  if (FILE* f = ::fdopen(fd, "w")) {
    // 17 significant digits carry a double through text without loss, so the script reads exactly
    // the same amounts.
    for (const Pair& p : Inputs()) std::fprintf(f, "%.17g %d %.17g %d\n", p.a, p.ua, p.b, p.ub);
    std::fclose(f);
  }
  const std::string cmd = std::string("bash '") + TM_BENCH_DIR + "/big_number_reference.sh' '" + path + "' 200";
  if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
    char line[256];
    int found = 0;
    while (std::fgets(line, sizeof line, pipe)) {
      char op[32];
      double ns;
      if (std::sscanf(line, "unavailable: %200[^\n]", line) == 1) {
        r.why = line;
      } else if (std::sscanf(line, "%31s %lf", op, &ns) == 2) {
        const std::string o = op;
        if (o == "add") r.ns[kAdd] = ns, ++found;
        if (o == "sub") r.ns[kMinus] = ns, ++found;
        if (o == "lt") r.ns[kSmaller] = ns, ++found;
      }
    }
    const int status = ::pclose(pipe);
    // Needs a zero exit status and exactly three figures: with only add and sub, found is 2 and
    // the whole reference is refused.
    r.ok = status == 0 && found == kOps;
    // A reason already taken from the script's output is kept.
    if (!r.ok && r.why.empty()) r.why = "the reference script gave no figures";
  } else {
    r.why = "could not start the reference script";
  }
  ::unlink(path);
  return r;
}

// A plain long double loop on the same amounts, when the package cannot run.
Reference LongDouble() {
  Reference r;
  r.name = "long double";
  std::vector<long double> a, b;
  for (const Pair& p : Inputs()) {
    // Each unit is a factor of 1000, so 2.5 with unit 2 becomes 2,500,000. Converting before the
    // clock starts leaves only the arithmetic in the timing.
    a.push_back(static_cast<long double>(p.a) * std::pow(1000.0L, p.ua));
    b.push_back(static_cast<long double>(p.b) * std::pow(1000.0L, p.ub));
  }
  constexpr int kRounds = 2000;
  auto time = [&](auto op) {
    long double sink = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kRounds; ++k)
      for (size_t i = 0; i < a.size(); ++i) sink += op(a[i], b[i]);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    // 2000 rounds of 4096 pairs are 8,192,000 operations, so 40.96 ms would give 5 ns each.
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (double(kRounds) * double(a.size()));
  };
  r.ns[kAdd] = time([](long double x, long double y) { return x + y; });
  // Stops at zero: 3 minus 5 gives 0, not -2.
  r.ns[kMinus] = time([](long double x, long double y) { return x > y ? x - y : 0.0L; });
  r.ns[kSmaller] = time([](long double x, long double y) { return x < y ? 1.0L : 0.0L; });
  r.ok = true;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = bench::runAll(argc, argv);
  // Without an AddValue figure, for example when a filter left that benchmark out, the comparison
  // is skipped and the reference is never started.
  if (g_ours[kAdd] <= 0) return rc;
  Reference ref = BreakInfinity();
  if (!ref.ok) {
    std::printf("\nbreak_infinity.js could not run (%s); comparing with a plain long double loop\n",
                ref.why.c_str());
    ref = LongDouble();
  }
  std::printf("\nbig numbers, %zu pairs, ns per operation:\n", Inputs().size());
  std::printf("  %-11s %10s %18s %14s\n", "operation", "Helper", ref.name.c_str(), "Helper / ref");
  const char* refOps[kOps] = {"add", "sub", "lt"};
  // A ratio below 1 means Helper is faster: 12 ns against 48 ns prints 0.250.
  for (int op = 0; op < kOps; ++op)
    std::printf("  %-11s %10.2f %14.2f (%s) %8.3f\n", kNames[op], g_ours[op], ref.ns[op], refOps[op],
                g_ours[op] / ref.ns[op]);
  // The reference only informs: its failure does not change the exit status.
  return rc;
}
