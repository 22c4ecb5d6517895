// Per-frame cost of polling the HTTP transport: idle, and with four requests
// always in flight against a local server that answers each after 50 ms.
// The figure to watch is the time of one poll() (the frame's share); a failed
// request fails the benchmark.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "bench/BenchRun.h"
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

}  // namespace

TM_BENCH_MAIN()
