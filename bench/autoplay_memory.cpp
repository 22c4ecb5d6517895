// Memory over a seeded headless autoplay run of three simulated hours: the
// game's hourly health lines give the heap in use (malloc'd, not freed) and
// the resident size. Prints both as growth per simulated hour from hour 1 to
// the last hour. The heap figure is the same for every run with the seed, so
// it is the target: at most kHeapKbPerHour (exit 1 otherwise). The resident
// size is printed for reference only: it also depends on the allocator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchRun.h"

namespace {

constexpr int kHours = 3;
// Before the headless audio's record was bounded the heap grew by megabytes an hour.
constexpr double kHeapKbPerHour = 64;

struct Health {
  double seconds = 0;
  long rssKb = 0;
  long heapKb = 0;
};

bool parseHealth(const char* line, Health& h) {
  long peak = 0, store = 0;
  size_t objects = 0, pooled = 0;
  return std::sscanf(line,
                     "autoplay health %lf s rss %ld kB peak %ld kB objects %zu pooled idle %zu store %ld bytes "
                     "heap %ld kB",
                     &h.seconds, &h.rssKb, &peak, &objects, &pooled, &store, &h.heapKb) == 7;
}

void BM_AutoplayMemoryPerHour(benchmark::State& state) {
  const std::string exe = std::string(TM_BINARY_DIR) + "/turret-merge";
  if (!std::filesystem::exists(exe)) return bench::fail(state, "turret-merge not built: " + exe);
  char tmpl[] = "/tmp/tm-autoplay-memory-XXXXXX";
  if (!mkdtemp(tmpl)) return bench::fail(state, "no temp dir");
  const std::filesystem::path dir = tmpl;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe +
                          "' --headless --autoplay --scene Scene-Dev --seed 1 --seconds " +
                          std::to_string(kHours * 3600) + " --data-dir '" + (dir / "data").string() + "' 2>/dev/null";
  std::vector<Health> hours;
  int status = -1;
  for (auto _ : state) {
    hours.clear();
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) break;
    char line[512];
    Health h;
    while (std::fgets(line, sizeof line, p))
      if (parseHealth(line, h)) hours.push_back(h);
    status = pclose(p);
  }
  std::filesystem::remove_all(dir);
  if (status != 0) return bench::fail(state, "the game failed (status " + std::to_string(status) + ")");
  if (hours.size() != kHours) return bench::fail(state, std::to_string(hours.size()) + " health lines, expected " +
                                                            std::to_string(kHours));
  const double span = (hours.back().seconds - hours.front().seconds) / 3600.0;
  const double heapPerHour = static_cast<double>(hours.back().heapKb - hours.front().heapKb) / span;
  const double rssPerHour = static_cast<double>(hours.back().rssKb - hours.front().rssKb) / span;
  state.counters["heap_kB_per_hour"] = heapPerHour;
  state.counters["rss_kB_per_hour"] = rssPerHour;
  std::printf("autoplay memory, hour 1 to %d: heap %ld -> %ld kB (%+.1f kB per simulated hour, target <= %.0f), "
              "rss %ld -> %ld kB (%+.1f kB per simulated hour)\n",
              kHours, hours.front().heapKb, hours.back().heapKb, heapPerHour, kHeapKbPerHour, hours.front().rssKb,
              hours.back().rssKb, rssPerHour);
  if (heapPerHour > kHeapKbPerHour) {
    char why[128];
    std::snprintf(why, sizeof why, "the heap grows by %.1f kB per simulated hour of autoplay (target <= %.0f)",
                  heapPerHour, kHeapKbPerHour);
    bench::failTarget(why);
  }
}
BENCHMARK(BM_AutoplayMemoryPerHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

TM_BENCH_MAIN()
