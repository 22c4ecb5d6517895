// Per-frame cost of polling the HTTP transport: idle, and with four requests
// always in flight against a local server that answers each after 50 ms.
// The figure to watch is the time of one poll() (the frame's share); a failed
// request fails the benchmark.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/BenchRun.h"
#include "engine/json/Json.h"
#include "engine/net/CurlHttpTransport.h"

namespace {

struct SlowServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  SlowServer() {
    server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      res.set_content(R"({"code":200})", "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~SlowServer() {
    server.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/slow"; }
};

void BM_PollIdle(benchmark::State& state) {
  engine::CurlHttpTransport http;
  for (auto _ : state) http.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollFourInFlight(benchmark::State& state) {
  SlowServer server;
  engine::CurlHttpTransport http;
  int completed = 0;
  int failed = 0;
  std::function<void(const engine::HttpResult&)> again;
  again = [&](const engine::HttpResult& r) {
    if (r.ok && r.body == R"({"code":200})")
      ++completed;
    else
      ++failed;
    http.post(engine::HttpRequest(server.url(), R"({"kivoUser":{"phone":"1"}})"), again);
  };
  for (int i = 0; i < 4; ++i) http.post(engine::HttpRequest(server.url(), "{}"), again);
  for (auto _ : state) http.poll();
  state.counters["in_flight"] = static_cast<double>(http.inFlight());
  state.counters["completed"] = completed;
  state.counters["failed"] = failed;
  if (failed > 0) bench::fail(state, std::to_string(failed) + " requests failed");
}
BENCHMARK(BM_PollFourInFlight)->MinTime(0.3)->UseRealTime();

// One 10 MB answer: the longest frame (poll() and a callback that parses the
// answer as the result check does). Argument 0: the default answer limit;
// 1: no limit, as the transport was before it had one.
void BM_TenMegabyteAnswerLongestFrame(benchmark::State& state) {
  httplib::Server server;
  server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code":200,"pad":")" + std::string(10 << 20, 'x') + "\"}", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  engine::HttpSettings settings;
  if (state.range(0) == 1) settings.maxAnswerBytes = std::size_t(-1);
  engine::CurlHttpTransport http(settings);
  double longest = 0;
  int failures = 0;
  for (auto _ : state) {
    bool done = false;
    http.post(engine::HttpRequest("http://127.0.0.1:" + std::to_string(port) + "/big", "{}"),
              [&](const engine::HttpResult& r) {
                if (r.ok) benchmark::DoNotOptimize(engine::Json::parseObject(r.body));
                else ++failures;
                done = true;
              });
    while (!done) {
      const auto t0 = std::chrono::steady_clock::now();
      http.poll();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["refused"] = failures;
  const int expected = state.range(0) == 0 ? static_cast<int>(state.iterations()) : 0;
  if (failures != expected) bench::fail(state, std::to_string(failures) + " answers refused, expected " + std::to_string(expected));
  server.stop();
  thread.join();
}
BENCHMARK(BM_TenMegabyteAnswerLongestFrame)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

TM_BENCH_MAIN()
