// Load on the development server over real HTTP on loopback: logins (Argon2id at
// the shipped 19 MiB / 2 passes) and the version check, from 8 client threads.
// items_per_second is requests per second; any refused or failed request fails the run.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <memory>
#include <mutex>

#include "bench/BenchRun.h"
#include "server/GameServer.h"
#include "server/SystemServerClock.h"

namespace {

constexpr const char* kPhone = "13800138000";
// The phone number is spelled out in the request bodies and must stay equal to kPhone, under which
// the SMS code is read back during setup.
constexpr const char* kLoginBody = R"({"userName":"13800138000","password":"bench-pass","loginType":"password"})";
constexpr const char* kVersionBody = R"({"bag":{"apkId":"8002"}})";

struct SharedServer {
  std::unique_ptr<server::GameServer> srv;
  int port = 0;
  std::string setupError;  // the account could not be made: every login would be refused
};

// A reply passes only if the transport worked, the HTTP status is 200 and the body carries code
// 200, so a refusal reported inside a 200 reply still counts as an error. The search expects no
// space after the colon.
bool answeredOk(const httplib::Result& r) {
  return r && r->status == 200 && r->body.find("\"code\":200") != std::string::npos;
}

// Starts the one server that both benchmarks and all client threads use, and makes its account.
// call_once holds the other threads until setup ends, so they can read `port` and `setupError`
// without a lock.
SharedServer& shared() {
  static SharedServer s;
  static std::once_flag once;
  std::call_once(once, [] {
    server::ServerSettings settings;  // shipped hashing cost
    // Matches the eight client threads, each of which keeps a connection open.
    settings.threads = 8;
    settings.smsCooldownSeconds = 0;
    s.srv = std::make_unique<server::GameServer>(settings, std::make_shared<server::SystemServerClock>(),
                                                 std::filesystem::path());
    s.port = s.srv->start(0);
    httplib::Client c("127.0.0.1", s.port);
    if (!answeredOk(c.Post("/clientauth/sendMsgCode", R"({"username":"13800138000","codeType":"REGISTERATION"})",
                           "application/json"))) {
      // Recording the error and returning normally marks the setup as done, so it isn't tried
      // again and each later run reports the same cause.
      s.setupError = "the SMS code request was refused";
      return;
    }
    // The code exists only after the request above, and registration needs it, so this order must
    // hold.
    const std::string code = s.srv->lastSmsCode(kPhone);
    const std::string reg = std::string(R"({"userName":"13800138000","password":"bench-pass","smsCode":")") + code + "\"}";
    if (!answeredOk(c.Post("/clientauth/clientRegister", reg, "application/json"))) s.setupError = "registration was refused";
    else if (!answeredOk(c.Post("/clientauth/login", kLoginBody, "application/json")))
      s.setupError = "the registered account cannot log in";
  });
  return s;
}

void run(benchmark::State& state, const char* path, const char* body) {
  // This first call to shared() does the setup before the timed loop starts.
  if (!shared().setupError.empty()) {
    bench::fail(state, shared().setupError);
    return;
  }
  const int port = shared().port;
  httplib::Client c("127.0.0.1", port);
  // One connection per thread serves all its requests, which keeps repeated TCP connects out of
  // the figures; no-delay stops small writes from being held back.
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  std::int64_t errors = 0;
  for (auto _ : state) {
    if (!answeredOk(c.Post(path, body, "application/json"))) ++errors;
  }
  state.SetItemsProcessed(state.iterations());
  // kAvgThreads divides the sum by the thread count: 8 errors over 8 threads show as 1.
  state.counters["errors"] = benchmark::Counter(static_cast<double>(errors), benchmark::Counter::kAvgThreads);
  if (errors > 0) bench::fail(state, std::to_string(errors) + " requests refused or failed");
}

void BM_Login(benchmark::State& state) { run(state, "/clientauth/login", kLoginBody); }
void BM_VersionCheck(benchmark::State& state) { run(state, "/uploadfast/updateversion", kVersionBody); }

}  // namespace

int main(int argc, char** argv) {
  // Bounded: 8 clients x 200 logins (x 10 in the smoke run), ending by itself.
  const int logins = bench::smokeRun(argc, argv) ? 10 : 200;
  // Registered at run time because the iteration count depends on the arguments. Real time is used
  // since the clients mostly wait for the server, which their own processor time would not show.
  benchmark::RegisterBenchmark("BM_Login", BM_Login)
      ->Threads(8)
      ->Iterations(logins)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  // No iteration count is set, so the library chooses one.
  benchmark::RegisterBenchmark("BM_VersionCheck", BM_VersionCheck)
      ->Threads(8)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  return bench::runAll(argc, argv);
}
