// Store write cost: how many single-value writes per second the SQLite store
// takes (each one its own committed upsert, as the game writes), and the
// median and 99th-percentile latency of one write.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

// Each benchmark declares its ScratchDir before the store, so the store is destroyed first and the
// directory is removed only afterwards.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer that ends in
    // them; afterwards tmpl holds the real path.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tm-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

template <class Write>
void timedWrites(benchmark::State& state, Write write) {
  std::vector<double> micros;
  // Room for at least 65536 samples is taken up front and later samples are dropped, so the vector
  // never reallocates inside the measured loop. The percentiles then describe the first samples,
  // while writes_per_s counts every iteration.
  micros.reserve(1 << 16);
  int i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    write(i++);
    const auto t1 = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    // Indexes into the sorted samples: with 200 of them the median is element 100 and the 99th
    // percentile element 198.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  }
  state.counters["writes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StoreSetInt(benchmark::State& state) {
  ScratchDir dir;
  engine::SqliteKeyValueStore store(dir.path / "store.db");
  // The two remainders run through 30 distinct keys before repeating, so from the 31st write on
  // each call replaces an existing value.
  timedWrites(state, [&](int i) { store.setInt("ItemStatic-" + std::to_string(i % 5) + "-" + std::to_string(i % 6), i); });
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();

void BM_StoreSetString(benchmark::State& state) {
  ScratchDir dir;
  engine::SqliteKeyValueStore store(dir.path / "store.db");
  timedWrites(state, [&](int i) { store.setString("PlayerCoins", std::to_string(i) + ".5"); });
}
BENCHMARK(BM_StoreSetString)->UseRealTime();

void BM_ProtectedWrite(benchmark::State& state) {
  ScratchDir dir;
  auto kv = std::make_shared<engine::SqliteKeyValueStore>(dir.path / "store.db");
  engine::ProtectedStore ps(kv, dir.path / "protected.key");
  timedWrites(state, [&](int i) { ps.write("account_pwd", "password" + std::to_string(i)); });
}
BENCHMARK(BM_ProtectedWrite)->UseRealTime();

void BM_StoreCheckpoint(benchmark::State& state) {
  ScratchDir dir;
  engine::SqliteKeyValueStore store(dir.path / "store.db");
  int i = 0;
  for (auto _ : state) {
    // The 100 writes are kept off the clock so that only flush() is timed; i keeps growing, so
    // every round stores new values under the same keys.
    state.PauseTiming();
    for (int k = 0; k < 100; ++k) store.setInt(fmt::format("k{}", k), i++);
    state.ResumeTiming();
    store.flush();
  }
}
BENCHMARK(BM_StoreCheckpoint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MemoryStoreSetInt(benchmark::State& state) {
  engine::MemoryKeyValueStore store;
  int i = 0;
  for (auto _ : state) store.setInt("PlayerDiamonds", i++);
}
BENCHMARK(BM_MemoryStoreSetInt);

}  // namespace

TM_BENCH_MAIN()
