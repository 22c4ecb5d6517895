// The cost of talking to the native host through JNI, against the simulated
// host measured in the same run: one "setappparam" round trip (inisdk, the
// host's message back on its own thread, poll() handing it to the listener)
// and one encodeURIComponent call. Prints ns per call and the JVM/simulated
// ratio; exits non-zero when a host does not answer or answers wrongly.
#include <benchmark/benchmark.h>

#include "bench/BenchRun.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/host/JniHostRuntime.h"
#include "engine/host/SimulatedHost.h"
#include "engine/json/Json.h"

namespace {

struct Counter final : engine::IHostListener {
  int messages = 0;
  void OnCallback(const std::string& json) override {
    // rfind with position 0 matches only at the start of the text, so other callbacks, or this
    // name further inside one, are not counted.
    if (json.rfind(R"({"methed":"setappparam")", 0) == 0) ++messages;
  }
};

// Both kinds of host are built from these settings, so their timings differ by the host and not by
// its input.
engine::HostSettings settings() {
  engine::HostSettings s;
  s.appInfo = engine::Json::parseObject(R"({"deviceToken":"5b0e7c1d","versionCode":30,"versionName":"2.1.9",)"
                                        R"("appName":"Turret Merge","userUrl":"http://127.0.0.1:8787","gameId":"8002"})");
  return s;
}

engine::JniHostRuntime& jvm() {
  // Created on the first call and shared by the JVM benchmarks, since a process can hold just one
  // JVM. A run that filters those benchmarks out never starts it.
  static engine::JniHostRuntime runtime(settings());
  return runtime;
}

void BM_SetAppParamRoundTrip_Simulated(benchmark::State& state) {
  engine::SimulatedHost host(settings(), nullptr);
  auto counter = std::make_shared<Counter>();
  host.newHelper()->setAndroudForVexaListener(counter);
  for (auto _ : state) {
    host.inisdk();
    host.poll();
  }
  // Exactly one counted message per iteration is required, so a duplicate fails as well as a loss.
  if (counter->messages != static_cast<int>(state.iterations())) bench::fail(state, "simulated host lost a message");
}
// Real time adds "/real_time" to the benchmark's name, which main relies on when it looks up the
// result.
BENCHMARK(BM_SetAppParamRoundTrip_Simulated)->UseRealTime();

void BM_SetAppParamRoundTrip_Jvm(benchmark::State& state) {
  engine::JniHostRuntime& host = jvm();
  // A new counter for each run starts at zero, in step with expected, although the runtime itself
  // lives on.
  auto counter = std::make_shared<Counter>();
  host.newHelper()->setAndroudForVexaListener(counter);
  int expected = 0;
  for (auto _ : state) {
    host.inisdk();
    ++expected;
    // Loops because a wake-up may bring some other message, which leaves the count unchanged.
    while (counter->messages < expected) {
      if (!host.waitForMessage(5.0)) {
        bench::fail(state, "the Java host did not answer within 5 s");
        // Leaving at once avoids another wait of up to 5 s in each remaining iteration.
        return;
      }
      // Waiting alone does not move the count; poll() has to hand the message to the listener.
      host.poll();
    }
  }
}
// Wall time is needed here: the answer is made on another thread, whose work this thread's CPU
// time would miss.
BENCHMARK(BM_SetAppParamRoundTrip_Jvm)->UseRealTime();

const std::string kText = "userName=13812345678&name=张三&card=11010519491231002X";
// Must stay below kText, because globals in one source file are initialised in order of
// definition. The expected text comes from the simulated host, so the JVM check compares the two
// hosts.
const std::string kEncoded = engine::SimulatedHost::encodeUriComponent(kText);

void BM_EncodeURIComponent_Simulated(benchmark::State& state) {
  engine::SimulatedHost host(settings(), nullptr);
  for (auto _ : state) {
    std::string out = host.encodeURIComponent(kText);
    benchmark::DoNotOptimize(out);
  }
  if (host.encodeURIComponent(kText) != kEncoded) bench::fail(state, "simulated encoding differs");
}
BENCHMARK(BM_EncodeURIComponent_Simulated);

void BM_EncodeURIComponent_Jvm(benchmark::State& state) {
  engine::JniHostRuntime& host = jvm();
  for (auto _ : state) {
    std::string out = host.encodeURIComponent(kText);
    benchmark::DoNotOptimize(out);
  }
  // Checked once after the loop, so the comparison adds nothing to the timed calls.
  if (host.encodeURIComponent(kText) != kEncoded) bench::fail(state, "the Java host's encoding differs");
}
BENCHMARK(BM_EncodeURIComponent_Jvm);

// Keeps the console output and notes each run's time per call for the ratios.
class RatioReporter : public bench::ErrorCountingReporter {
 public:
  std::map<std::string, double> nsPerCall;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Failed runs are left out, so they never reach a ratio. The reported time is in the run's own
    // unit: 2.5 microseconds times 1e9 / 1e6 is stored as 2500 ns.
    for (const Run& r : runs)
      if (!r.error_occurred) nsPerCall[r.benchmark_name()] = r.GetAdjustedRealTime() * (1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit));
    ErrorCountingReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // This main exists to pass its own reporter, whose stored times are needed after the run.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* what : {"SetAppParamRoundTrip", "EncodeURIComponent"}) {
    // Tries the name with the real-time suffix first, then the plain one, so the same lookup
    // serves both pairs of benchmarks.
    const auto sim = reporter.nsPerCall.find(std::string("BM_") + what + "_Simulated/real_time");
    const auto sim2 = sim != reporter.nsPerCall.end() ? sim : reporter.nsPerCall.find(std::string("BM_") + what + "_Simulated");
    auto jni = reporter.nsPerCall.find(std::string("BM_") + what + "_Jvm/real_time");
    if (jni == reporter.nsPerCall.end()) jni = reporter.nsPerCall.find(std::string("BM_") + what + "_Jvm");
    // A ratio needs both sides; if one was filtered out or failed, the pair is skipped without an
    // error of its own.
    if (sim2 == reporter.nsPerCall.end() || jni == reporter.nsPerCall.end()) continue;
    std::printf("%s: JNI %.0f ns per call, simulated %.0f ns per call, ratio %.1f\n", what, jni->second, sim2->second,
                jni->second / sim2->second);
  }
  // Either count is enough for exit 1: errors seen by the reporter or failures recorded by the
  // bench helpers.
  if (reporter.errors > 0 || bench::failures().load() > 0) {
    std::fprintf(stderr, "benchmark errors: exit 1\n");
    return 1;
  }
  return 0;
}
