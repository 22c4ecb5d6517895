// The bridge's conversation with a native host, run from one table of cases
// against every host this build has: the simulated host and, with a JDK, the
// Java host in an embedded JVM. The JVM (one per process) is started once for
// the whole executable; every case gets a fresh runtime on it.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "bridge/AndroidBridge.h"
#include "engine/events/EventBus.h"
#include "engine/host/HostRsaKey.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/host/SimulatedHost.h"
#include "engine/net/CurlHttpTransport.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "tests/support/engine/LocalHttpServer.h"
#include "tests/support/engine/TempDir.h"
#include "tests/support/system/SystemFixture.h"

#ifdef TM_HAVE_JVM
#include "engine/host/JniHostRuntime.h"
#include "engine/host/JniVm.h"
#endif

using engine::Json;
using engine::JsonObject;

namespace {

enum class HostKind { Simulated, Jvm };

#ifdef TM_HAVE_JVM
// Starts the process's one JVM before the first test, so no case pays for it.
class JvmEnvironment : public ::testing::Environment {
 public:
  // A fatal failure in a global environment's SetUp keeps googletest from running the tests, so a
  // JVM that cannot start is reported once with its error text.
  void SetUp() override {
    std::string error;
    ASSERT_NE(engine::JniVm::get(engine::JniHostRuntime::defaultClassPath(), &error), nullptr) << error;
  }
};
// The initializer registers the environment during static initialization, before the tests run.
// Googletest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] auto* const g_jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
#endif

// Undoes percent-encoding byte by byte: "a%20b" becomes "a b". A plus sign stays a plus, which
// matters for Base64 text. A percent sign without two characters after it is copied as it stands,
// and std::stoi throws if the two characters do not start with a hex digit.
std::string urlDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own increment skips the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Declared ahead because the two types need each other: the fixture takes a HostCase as part of
// its parameter, while a case runs on a reference to the fixture.
class HostProtocol;
// One row of the conversation table. The name also ends up in the test's name, so it may hold only
// letters, digits and underscores and must be unique.
struct HostCase {
  const char* name;
  std::function<void(HostProtocol&)> run;
};

// Googletest finds these two overloads by argument-dependent lookup and prints a parameter with
// them in failure messages, instead of dumping its raw bytes.
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(HostKind k, std::ostream* os) { *os << (k == HostKind::Jvm ? "jvm" : "simulated"); }

// Runs one case against one host. The constructor picks the host from the parameter and registers
// it as the engine's IHostRuntime; the accessors below then hide which of the two is in use, so a
// case is written once. Exactly one of sim_ and jvm_ is set, and the accessors branch on that.
class HostProtocol : public SystemFixture, public ::testing::WithParamInterface<std::tuple<HostKind, HostCase>> {
 public:
  // GetParam is already valid in a fixture's constructor, so the chosen host is in place before
  // the body of the test starts.
  HostProtocol() : kind_(std::get<0>(GetParam())) {
    setTransport(http_);
    if (kind_ == HostKind::Simulated) {
      // The simulated host reads its time from clock_, which only frame() moves, so its timing
      // follows the frames stepped and not the speed of the machine.
      sim_ = std::make_shared<engine::SimulatedHost>(engine::HostSettings{}, http_, [this] { return clock_; });
      engine().setService<engine::IHostRuntime>(sim_);
    } else {
#ifdef TM_HAVE_JVM
      jvm_ = std::make_shared<engine::JniHostRuntime>(engine::HostSettings{});
      // The JVM is shared by the whole process, so its lists may already hold entries of earlier
      // cases. The lengths noted here let seenByHost and userRelayAnswers return just what came
      // later.
      seenBefore_ = jvm_->messagesSeenByHost().size();
      answersBefore_ = jvm_->userRelayAnswers().size();
      engine().setService<engine::IHostRuntime>(jvm_);
#endif
    }
  }
  // Runs before the base fixture is torn down, so the transport set in the constructor is taken
  // out first.
  ~HostProtocol() override { setTransport(nullptr); }

  using SystemFixture::bridge;
  using SystemFixture::log;

  // Returns a reference into the running host, so a case can change a single setting by assigning
  // to it.
  engine::HostSettings& settings() {
#ifdef TM_HAVE_JVM
    if (jvm_) return jvm_->settings();
#endif
    return sim_->settings();
  }
  // Replaces the host's settings as if it had started with them.
  void useSettings(engine::HostSettings s) {
    // The simulated host is handed its video player separately, so new video settings need a new
    // player as well. This has to come before the move below, which leaves s without its values.
    if (sim_)
      sim_->setVideoPlayer(std::make_shared<engine::ScriptedRewardVideoPlayer>(s.videoSeconds, s.videoOutcome));
    settings() = std::move(s);
  }
  // Relies on the constructor having registered a host, as the service pointer is dereferenced
  // unchecked.
  engine::IHostRuntime& runtime() { return *engine().service<engine::IHostRuntime>(); }
  void setKeyFile(const std::filesystem::path& file) {
#ifdef TM_HAVE_JVM
    if (jvm_) return jvm_->setRsaKeyFile(file);
#endif
    sim_->setRsaKeyFile(file);
  }
  // Messages the host has sent that the game has not yet taken. Cases expect 0 here to show that
  // nothing is left over or that no answer was given.
  size_t queuedForGame() {
#ifdef TM_HAVE_JVM
    if (jvm_) return jvm_->queuedForGame();
#endif
    return sim_->queuedForGame();
  }
  // Messages from the game in the order the host received them, limited to this case.
  std::vector<std::string> seenByHost() {
#ifdef TM_HAVE_JVM
    if (jvm_) return tail(jvm_->messagesSeenByHost(), seenBefore_);
#endif
    return sim_->messagesFromGame();
  }
  // Answers to requestByPostAndEntryUser, which are not returned to the caller and can be observed
  // only here.
  std::vector<std::string> userRelayAnswers() {
#ifdef TM_HAVE_JVM
    if (jvm_) return tail(jvm_->userRelayAnswers(), answersBefore_);
#endif
    return sim_->userRelayAnswers();
  }

  // Frames until `done` holds; the Java host answers from its own thread, so
  // this waits for its messages (bounded by real time, not by a frame count).
  bool pumpUntil(const std::function<bool()>& done) {
    // The steady clock is immune to changes of the system time. Each round steps a frame and tests
    // the condition before looking at the deadline, so at least one frame always runs and a
    // condition met in the last frame still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
      frame();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
#ifdef TM_HAVE_JVM
      // A short wait between frames leaves the Java thread time to answer instead of spinning
      // through frames.
      if (jvm_) jvm_->waitForMessage(0.01);
#endif
    }
  }
  // Gives a host the chance to send what it should not, then delivers it.
  void settle() {
#ifdef TM_HAVE_JVM
    if (jvm_) jvm_->waitForMessage(0.2);
#endif
    // Two frames leave room for work that the first one only sets in motion.
    frame();
    frame();
  }
  // The clock moves before the step, so the simulated host sees the new time within the same
  // frame.
  void frame() {
    clock_ += 1.0 / 60;
    stepFrames(1);
  }
  engine::EventBus& bus() { return engine().subsystem<engine::EventBus>(); }
  HostKind kind() const { return kind_; }

 private:
  // Drops the first `from` entries: with five entries and from = 3 the last two remain. The clamp
  // keeps the erase in range if the list is shorter than `from`, and the result is then empty.
  static std::vector<std::string> tail(std::vector<std::string> all, size_t from) {
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
    return all;
  }

  HostKind kind_;
  // Simulated seconds since the fixture was built, advanced by 1/60 per frame.
  double clock_ = 0;
  // A real HTTP transport, needed by the cases that talk to a local server. Its initializer runs
  // before the constructor's body, which passes it on.
  std::shared_ptr<engine::CurlHttpTransport> http_ = std::make_shared<engine::CurlHttpTransport>();
  std::shared_ptr<engine::SimulatedHost> sim_;
#ifdef TM_HAVE_JVM
  std::shared_ptr<engine::JniHostRuntime> jvm_;
  size_t seenBefore_ = 0, answersBefore_ = 0;
#endif
};

// Every row is a complete test that runs once for each host. The rows share no local state, and a
// row must use pumpUntil for what it expects from the host, since the Java host does not answer
// within a fixed number of frames.
const HostCase kCases[] = {
    {"AppInformationArrivesWholeAndIsStoredBeforeTheEvent",
     [](HostProtocol& t) {
       // Escaped slashes, a character outside the BMP and a password: all must cross intact.
       t.settings().appInfo = Json::parseObject(
           R"({"deviceToken":"tok-1","versionCode":31,"versionName":"4.5.6","appName":"炮塔 🎯",)"
           R"("phone":"13900000000","pwd":"S3cr3t-pw","userUrl":"http:\\/\\/10.0.0.2:9000","gameId":"9001"})");
       std::vector<std::string> seen;
       std::string versionSeenByHandler;
       // The version is read inside the handler because that is what proves the order. Read after
       // the event, it would look right even if the data had been stored too late.
       t.bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs& args) {
         seen.push_back(std::any_cast<std::string>(args.at(0)));
         versionSeenByHandler = GlobalData::SysInfo.Deviceversionname();
       });
       t.bridge().inisdk();
       ASSERT_TRUE(t.pumpUntil([&] { return !seen.empty(); }));
       // Leaves time for a second, unwanted delivery, which the size check below would then catch.
       t.settle();
       ASSERT_EQ(seen.size(), 1u);
       // The bridge's event carries the whole message: "methed" comes first, followed by the
       // settings with their order, number types and escapes unchanged.
       EXPECT_EQ(seen[0],
                 R"({"methed":"setappparam","deviceToken":"tok-1","versionCode":31,"versionName":"4.5.6",)"
                 R"("appName":"炮塔 🎯","phone":"13900000000","pwd":"S3cr3t-pw","userUrl":"http:\\/\\/10.0.0.2:9000",)"
                 R"("gameId":"9001"})");
       EXPECT_EQ(versionSeenByHandler, "4.5.6");
       EXPECT_EQ(GlobalData::SysInfo.AppName(), "炮塔 🎯");
       EXPECT_EQ(GlobalData::SysInfo.Deviceversion(), 31);
       // The address arrives with a backslash before each slash, since the JSON escapes a
       // backslash there; the stored address no longer has them.
       EXPECT_EQ(GlobalData::userUrl, "http://10.0.0.2:9000");
       EXPECT_EQ(GlobalData::UserInfo.mIntentPwd, "S3cr3t-pw");
       EXPECT_FALSE(t.log().contains("S3cr3t-pw"));
     }},
    {"SecondInisdkRegistersNoSecondListener",
     [](HostProtocol& t) {
       int events = 0;
       t.bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs&) { ++events; });
       t.bridge().inisdk();
       // Kept to compare with the listener after the second call, which must be the same one.
       auto first = t.bridge().listener;
       t.bridge().inisdk();
       EXPECT_EQ(t.bridge().listener, first);
       // Waits for at least two events and not for exactly two, so that surplus deliveries reach
       // the exact check after settle().
       ASSERT_TRUE(t.pumpUntil([&] { return events >= 2; }));
       t.settle();
       EXPECT_EQ(events, 2);  // two app-info messages, each delivered once
     }},
    {"MessagesWaitForAListener",
     [](HostProtocol& t) {
       int events = 0;
       t.bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs&) { ++events; });
       // Goes to the runtime directly, because the bridge's own inisdk also adds the listener.
       t.runtime().inisdk();  // the SDK starts before the game registered
       t.settle();
       EXPECT_EQ(events, 0);
       // Adding the listener is what releases the held message: one event follows and the queue is
       // empty.
       t.bridge().addListener();
       ASSERT_TRUE(t.pumpUntil([&] { return events == 1; }));
       EXPECT_EQ(t.queuedForGame(), 0u);
     }},
    {"OpenGameUrlReachesTheHostAsSent",
     [](HostProtocol& t) {
       t.bridge().addListener();
       // Both addresses are set before the call because the bridge adds them to the message under
       // publicParams.server.
       GlobalData::userUrl = "http://u";
       GlobalData::gameUrl = "http://g";
       t.bridge().openGameUrl(Json::parseObject(R"({"code":200,"kivoGameConfig":{"level":3,"name":"关卡 🎯"}})"));
       // Text given to callNativce passes to the host unchanged, which is why the second message
       // is compared as a string while the first is parsed and checked in parts.
       t.bridge().callNativce(R"({"methed":"whatever"})");
       const auto seen = t.seenByHost();
       ASSERT_EQ(seen.size(), 2u);
       const JsonObject msg = Json::parseObject(seen[0]);
       EXPECT_EQ(Json::getStringOr(msg, "methed", ""), "OpenGameUrl");
       EXPECT_EQ(Json::dump(msg["params"]["kivoGameConfig"]), R"({"level":3,"name":"关卡 🎯"})");
       EXPECT_EQ(Json::dump(msg["params"]["publicParams"]["server"]), R"({"user":"http://u","game":"http://g"})");
       EXPECT_EQ(seen[1], R"({"methed":"whatever"})");
       t.settle();
       EXPECT_EQ(t.queuedForGame(), 0u);  // neither is answered
     }},
    {"ShowRewardAdIsAnsweredWithRewardBack",
     [](HostProtocol& t) {
       // A length of 0 seconds lets the video end without a wait. The failure numbers, the click
       // and the adnName come back in the answer, so each can be followed from the settings to the
       // game.
       t.useSettings(engine::HostSettings::fromJson(Json::parseObject(
           R"({"rewardVideo":{"seconds":0,"failType":1,"failNum":3,"isClicked":true,"adnName":"sim"}})")));
       std::vector<JsonObject> got;
       // The reward answer comes through this callback, not through the event bus used for the app
       // information.
       t.bridge().onRewardBack = [&](const JsonObject& o) { got.push_back(o); };
       t.bridge().addListener();
       t.bridge().callNativce(R"({"methed":"showRewardAd","adId":"u1","adSpaceId":"1234","downTime":30})");
       ASSERT_TRUE(t.pumpUntil([&] { return !got.empty(); }));
       t.settle();
       ASSERT_EQ(got.size(), 1u);
       // No "ecpm" in the settings: none in the answer.
       EXPECT_EQ(Json::dump(got[0]), R"({"methed":"rewardBack","failType":1,"failNum":3,"isClicked":true,"adnName":"sim"})");
     }},
    {"RelaysPostToTheHostsServices",
     [](HostProtocol& t) {
       engine::test::LocalHttpServer server;
       // The server runs its handlers on threads of its own, so access to bodies goes through this
       // mutex.
       std::mutex mutex;
       std::vector<std::string> bodies;
       // Accepts every path and echoes it in the answer, which shows which relay an answer belongs
       // to.
       server.server().Post(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
         {
           // The lock covers just the list and is released before the answer is built.
           std::lock_guard<std::mutex> lock(mutex);
           bodies.push_back(req.path + " " + req.body);
         }
         res.set_content(R"({"code":200,"path":")" + req.path + R"(","名":"值"})", "application/json");
       });
       server.start();
       // Set after start(), once the server listens at the address that url() gives.
       t.settings().setServer(server.url());
       const JsonObject body = Json::parseObject(R"({"name":"张三"})");
       // The game relay blocks and returns the server's answer itself. The user relay below
       // returns nothing here, so its answer has to be waited for with pumpUntil.
       EXPECT_EQ(t.bridge().requestByPostAndEntryGame("/game/x", body), R"({"code":200,"path":"/game/x","名":"值"})");
       t.bridge().requestByPostAndEntryUser("/user/y", body);
       ASSERT_TRUE(t.pumpUntil([&] { return !t.userRelayAnswers().empty(); }));
       EXPECT_EQ(t.userRelayAnswers(), std::vector<std::string>{R"({"code":200,"path":"/user/y","名":"值"})"});
       std::lock_guard<std::mutex> lock(mutex);
       ASSERT_EQ(bodies.size(), 2u);
       // rfind with position 0 tests for a prefix. The comparison stops inside the header because
       // its values depend on the device and the session.
       EXPECT_EQ(bodies[0].rfind(R"(/game/x {"body":{"name":"张三"},"header":{"deviceToken":)", 0), 0u) << bodies[0];
       EXPECT_EQ(bodies[1].rfind(R"(/user/y {"body":{"name":"张三"},"header":{)", 0), 0u) << bodies[1];
     }},
    {"EncodesLikeTheBrowser",
     [](HostProtocol& t) {
       // Every byte of the UTF-8 form outside the unescaped set becomes one escape: two Chinese
       // characters are six bytes and give six escapes. The text with a zero byte needs its
       // explicit length of 3, as it would otherwise end after the "a".
       const std::pair<std::string, std::string> rows[] = {
           {"abcXYZ019-_.!~*'()", "abcXYZ019-_.!~*'()"},
           {";/?:@&=+$,# %", "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23%20%25"},
           {"中文", "%E4%B8%AD%E6%96%87"},
           {"🎯", "%F0%9F%8E%AF"},  // outside the BMP: a surrogate pair in Java
           {std::string("a\0b", 3), "a%00b"},
           {"", ""},
       };
       for (const auto& [in, out] : rows) EXPECT_EQ(t.bridge().encodeURIComponentU(in), out) << in;
     }},
    {"EntryDataDecryptsWithTheHostsKeyFile",
     [](HostProtocol& t) {
       engine::test::TempDir dir;
       // The test creates neither this directory nor the file, so the key has to be written by the
       // host.
       const auto file = dir / "config" / "host_rsa.pem";
       t.setKeyFile(file);
       // 700 characters do not fit in one 2048-bit RSA block of 256 bytes, and the empty text is
       // the smallest input; both must come back unchanged.
       const std::string texts[] = {R"({"phone":"13800000000","name":"张三 🎯"})", std::string(700, 'x'), ""};
       for (const std::string& plain : texts) {
         const std::string sent = t.bridge().getEntryDataAndEncodeUrl(plain);
         // The five characters of "data=" are cut off before decoding. The rest is percent-decoded
         // first, which yields the Base64 text that the key decrypts.
         ASSERT_EQ(sent.rfind("data=", 0), 0u);
         // The key the host wrote is the simulated host's format: either side can read it.
         EXPECT_EQ(engine::HostRsaKey::loadOrCreate(file)->decryptFromBase64(urlDecode(sent.substr(5))), plain)
             << plain.size();
       }
     }},
};

// The single test body for the whole table; the row taken from the parameter does the work.
TEST_P(HostProtocol, Case) { std::get<1>(GetParam()).run(*this); }

// Without a JVM in the build the list has one entry, and the same table still runs against the
// simulated host.
const HostKind kHosts[] = {
    HostKind::Simulated,
#ifdef TM_HAVE_JVM
    HostKind::Jvm,
#endif
};

// Combine pairs every host with every row: the eight rows give sixteen tests with a JVM and eight
// without.
INSTANTIATE_TEST_SUITE_P(BothHosts, HostProtocol, ::testing::Combine(::testing::ValuesIn(kHosts), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                           // Yields names such as Jvm_EncodesLikeTheBrowser, so a filter on the
                           // prefix selects one host.
                           return std::string(std::get<0>(info.param) == HostKind::Jvm ? "Jvm_" : "Simulated_") +
                                  std::get<1>(info.param).name;
                         });

#ifdef TM_HAVE_JVM
// Exceptions thrown by the Java host: each becomes one logged error, the call
// answers "", and the host and the game go on as before.
class JvmHostFailures : public HostProtocol {};

// Provokes one Java exception per row, then uses the same host again at once. An exception left
// pending or a host left unusable would therefore show in the row that caused it.
TEST_P(JvmHostFailures, JavaExceptionsAreLoggedAndTheGameGoesOn) {
  engine::test::LocalHttpServer server;
  server.server().Post("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
  server.start();
  settings().setServer(server.url());
  int events = 0;
  bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs&) { ++events; });
  bridge().addListener();

  // `logged` is a part of the expected log text, so the rest of an exception's message may vary
  // between Java versions.
  struct Row {
    const char* name;
    std::function<std::string()> call;
    const char* logged;
  };
  // The row for callNativce supplies the empty string itself, so its log check is what counts; the
  // relay rows return the bridge's real answer.
  const Row rows[] = {
      {"a message that is not JSON", [&] { bridge().callNativce("not json"); return std::string(); },
       "jvm: getMessageFormVexa: java.lang.IllegalArgumentException: not JSON"},
      {"a relay path that is no URI", [&] { return bridge().requestByPostAndEntryGame("/a path", JsonObject::object()); },
       "jvm: requestByPostAndEntryGame /a path: java.lang.IllegalArgumentException"},
      {"a relay to a closed port",
       [&] {
         // Nothing is expected to listen on port 1, so the connection is refused. The working
         // address is restored before returning, because the checks after each row post to the
         // local server again.
         settings().setServer("http://127.0.0.1:1");
         const std::string answer = bridge().requestByPostAndEntryGame("/ok", JsonObject::object());
         settings().setServer(server.url());
         return answer;
       },
       "jvm: requestByPostAndEntryGame /ok: java.net.ConnectException"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.call(), "") << row.name;
    EXPECT_TRUE(log().contains(row.logged)) << row.name;
    // The same host still answers, on every path.
    EXPECT_EQ(bridge().requestByPostAndEntryGame("/ok", JsonObject::object()), "fine") << row.name;
    EXPECT_EQ(bridge().encodeURIComponentU("a b"), "a%20b") << row.name;
  }
  // Also proves the way from the host to the game: after all the failures one app-information
  // message still arrives.
  bridge().inisdk();
  ASSERT_TRUE(pumpUntil([&] { return events == 1; }));
  EXPECT_TRUE(log().contains("onGetAppInfo@@@"));
}

// The fixture inherits its parameter type and so needs a HostCase too. This one has no function to
// run, which is fine because the test above never calls it.
INSTANTIATE_TEST_SUITE_P(Jvm, JvmHostFailures,
                         ::testing::Combine(::testing::Values(HostKind::Jvm), ::testing::Values(HostCase{"", {}})),
                         [](const auto&) { return std::string("Jvm"); });
#endif

}  // namespace
