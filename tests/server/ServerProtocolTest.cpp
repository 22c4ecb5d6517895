// Envelope handling, limits, test switches and the other endpoints.
#include <fstream>
#include <sstream>
#include <thread>

#include "server/ServerPaths.h"
#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

class ServerProtocolTest : public ServerFixture {};

TEST_F(ServerProtocolTest, VersionCheckAndEnterGame) {
  Answer v = post("/uploadfast/updateversion", {{"bag", {{"apkId", "8002"}}}});
  ASSERT_EQ(v.code(), 200);
  EXPECT_EQ(v.body.at("bag").at("version"), 30);
  EXPECT_TRUE(v.body.at("bag").at("bagUrl").is_string());
  Answer g = post("/gamefast/enterthegame", {{"kivoGame", {{"gameId", "8002"}}}});
  ASSERT_EQ(g.code(), 200);
  EXPECT_TRUE(g.body.at("kivoGameConfig").is_object());
}

TEST_F(ServerProtocolTest, MalformedRequestsAreRefusedOnEveryPath) {
  struct Case {
    const char* body;
    const char* why;
  };
  // One row mistypes several envelope keys at once, so it can serve paths that read different
  // keys.
  const Case cases[] = {
      {"", "empty"},
      {"not json", "not JSON"},
      {"{\"userName\": ", "truncated"},
      {"[1,2]", "an array"},
      {"\"text\"", "a string"},
      {"{\"bag\": 5, \"userName\": 1, \"kivoGameConfig\": [], \"advertisement\": null, \"kivoGame\": true}", "wrong types"},
      {"{}", "missing keys"},
      {"{\"a\":\"\xff\xfe\"}", "invalid UTF-8"},
  };
  for (auto path : ServerPaths::kAll) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(path) + ": " + c.why);
      Answer a = postRaw(std::string(path), c.body);
      // The HTTP status and the code in the body have to agree.
      EXPECT_EQ(a.status, 400);
      EXPECT_EQ(a.code(), 400);
      EXPECT_FALSE(a.exp().empty());
    }
  }
  // Deep nesting within the size limit neither crashes nor passes.
  const std::string deep = "{\"bag\":" + std::string(30000, '[') + std::string(30000, ']') + "}";
  // The body is 60,008 bytes, below the size that earns a 413 in the next test, so the 400 is for
  // its content.
  EXPECT_EQ(postRaw("/uploadfast/updateversion", deep).code(), 400);
  // Still serving.
  EXPECT_EQ(post("/uploadfast/updateversion", {{"bag", {{"apkId", "8002"}}}}).code(), 200);
}

TEST_F(ServerProtocolTest, UnknownPathsOtherMethodsAndOversizedRequests) {
  Answer unknown = post("/clientauth/nothing", {{"a", 1}});
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.exp(), "接口不存在");

  auto get = client_->Get("/clientauth/login");
  ASSERT_TRUE(get);
  // The path exists, so a wrong method gets 405 and not the 404 of an unknown path.
  EXPECT_EQ(get->status, 405);

  const std::string big = "{\"userName\":\"" + std::string(70 * 1024, 'a') + "\"}";
  Answer tooBig = postRaw("/clientauth/login", big);
  EXPECT_EQ(tooBig.status, 413);
  EXPECT_EQ(tooBig.exp(), "请求内容过大");

  httplib::Headers huge = {{"X-Filler", std::string(20000, 'h')}};
  auto res = client_->Post("/uploadfast/updateversion", huge, "{}", "application/json");
  // The server may drop the connection before an answer can be read, so a failed transfer counts
  // as a refusal too.
  EXPECT_TRUE(!res || res->status >= 400) << "oversized headers are not served";

  EXPECT_EQ(post("/uploadfast/updateversion", {{"bag", {{"apkId", "8002"}}}}).code(), 200);
}

TEST_F(ServerProtocolTest, TestSwitchesForceFailures) {
  ServerSettings s = testSettings();
  s.testSwitches["/clientauth/login"] = TestSwitchMode::Code7777;
  s.testSwitches["/uploadfast/updateversion"] = TestSwitchMode::Http500;
  s.testSwitches["/advertisementfast/getadapk"] = TestSwitchMode::NoAnswer;
  // Replaces the server from SetUp, because these switches are part of the settings a server is
  // built with.
  startServer(s);

  Answer logout = login("13800138000", "abcd");
  EXPECT_EQ(logout.status, 200);
  // No account is registered, so the switch has to act before the login is looked up. The forced
  // code travels in the body under HTTP status 200.
  EXPECT_EQ(logout.code(), 7777);
  EXPECT_EQ(logout.exp(), "登录失效，请重新登录");

  Answer broken = post("/uploadfast/updateversion", {{"bag", {{"apkId", "8002"}}}});
  EXPECT_EQ(broken.status, 500);

  // A client of its own with a 200 ms limit; client_ would wait its full 10 seconds for an answer.
  httplib::Client impatient("127.0.0.1", server_->port());
  impatient.set_read_timeout(0, 200 * 1000);
  auto silent = impatient.Post("/advertisementfast/getadapk", R"({"advertisement":{"gameId":"8002"}})", "application/json");
  EXPECT_FALSE(silent) << "no answer before the client gives up";

  // Switches leave the other paths alone, and can be flipped while serving.
  EXPECT_EQ(post("/gamefast/enterthegame", {{"kivoGame", {{"gameId", "8002"}}}}).code(), 200);
  // The change applies to the next request, with no restart.
  server_->setTestSwitch("/gamefast/enterthegame", TestSwitchMode::Http500);
  EXPECT_EQ(post("/gamefast/enterthegame", {{"kivoGame", {{"gameId", "8002"}}}}).status, 500);
  server_->setTestSwitch("/clientauth/login", std::nullopt);
  // With the switch cleared the real login runs and fails, as no such account exists.
  EXPECT_EQ(login("13800138000", "abcd").exp(), "账号或密码错误");
  // Switches exist for known paths only; a mistyped one throws and does not get ignored.
  EXPECT_THROW(server_->setTestSwitch("/nowhere", TestSwitchMode::Http500), std::invalid_argument);
  // Stopping releases the held request at once.
  stopServer();
}

TEST_F(ServerProtocolTest, ConcurrentLoginsAllSucceed) {
  registerAccount("13800138000", "abcd");
  const int port = server_->port();
  // Shared by the eight threads, so it is atomic; it is read after all of them have been joined.
  std::atomic<int> errors{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 8; ++t) {
    clients.emplace_back([&, port] {
      // One client for each thread gives eight connections at once, each sending 20 logins.
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      // 160 password hashes share the server's few handlers; on a busy machine an answer can take longer than
      // the client's default 5 s, which would count as a failed login.
      c.set_read_timeout(60, 0);
      for (int i = 0; i < 20; ++i) {
        auto r = c.Post("/clientauth/login", R"({"userName":"13800138000","password":"abcd","loginType":"password"})",
                        "application/json");
        if (!r || r->status != 200 || nlohmann::json::parse(r->body, nullptr, false).value("code", 0) != 200) ++errors;
      }
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(errors.load(), 0);
}

TEST_F(ServerProtocolTest, NoPasswordOrCodeInTheDatabaseOrTheLog) {
  const std::string password = "pw-SECRET-7788";
  // registerAccount() is not used here because the code itself is needed for the searches below.
  post("/clientauth/sendMsgCode", {{"username", "13800138000"}, {"codeType", "REGISTERATION"}});
  const std::string code = lastCodeFor("13800138000");
  ASSERT_EQ(post("/clientauth/clientRegister", {{"userName", "13800138000"}, {"password", password}, {"smsCode", code}})
                .code(),
            200);
  login("13800138000", password);
  // A wrong password takes the refusal path, which must not log what was typed either.
  login("13800138000", password + "x");
  // Read before stopServer(), which destroys server_.
  const auto dbPath = server_->databasePath();
  stopServer();  // closes the database, folding the write-ahead log into the file
  std::string db;
  {
    std::ifstream in(dbPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    db = ss.str();
  }
  // An empty string would let the two searches below pass without testing anything.
  ASSERT_FALSE(db.empty());
  EXPECT_EQ(db.find(password), std::string::npos);
  EXPECT_EQ(db.find(code), std::string::npos);
  std::ifstream logFile(dir_ / "server.log");
  std::stringstream logStream;
  logStream << logFile.rdbuf();
  const std::string log = logStream.str();
  EXPECT_EQ(log.find(password), std::string::npos);
  // The code is logged exactly once: the first find must hit, and a search from one character
  // further must not.
  const auto firstCode = log.find(code);
  ASSERT_NE(firstCode, std::string::npos) << "the delivery line";
  EXPECT_EQ(log.find(code, firstCode + 1), std::string::npos) << "and only that line";
}

TEST(GameServerStartTest, RefusesNonLoopbackUnlessAllowed) {
  auto clock = std::make_shared<FakeServerClock>();
  ServerSettings s;
  s.bind = "0.0.0.0";
  // An empty path gives a server without a data directory. Building it with this bind address is
  // accepted; the refusal comes from start().
  GameServer srv(s, clock, {});
  EXPECT_THROW(srv.start(0), std::runtime_error);
  for (const char* ok : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) EXPECT_TRUE(GameServer::isLoopback(ok)) << ok;
  for (const char* no : {"0.0.0.0", "192.168.1.2", "", "::", "128.0.0.1"}) EXPECT_FALSE(GameServer::isLoopback(no)) << no;
}

TEST(GameServerStartTest, RefusesAPortAnotherServerListensOn) {
  auto clock = std::make_shared<FakeServerClock>();
  GameServer first(ServerSettings{}, clock, {});
  const int port = first.start(0);
  GameServer second(ServerSettings{}, clock, {});
  try {
    second.start(port);
    ADD_FAILURE() << "a second server started on the busy port " << port;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
  }
  // The first one still answers, and its port is free again once it stops.
  httplib::Client c("127.0.0.1", port);
  auto r = c.Post("/uploadfast/updateversion", R"({"bag":{"apkId":"8002"}})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  first.stop();
  // The object whose start failed can be started again, and gets the port it asked for.
  EXPECT_EQ(second.start(port), port);
}

TEST(GameServerStartTest, InMemoryServerStartsStopsAndRestarts) {
  auto clock = std::make_shared<FakeServerClock>();
  GameServer srv(ServerSettings{}, clock, {});
  const int port = srv.start(0);
  EXPECT_GT(port, 0);
  httplib::Client c("127.0.0.1", port);
  auto r = c.Post("/uploadfast/updateversion", R"({"bag":{"apkId":"8002"}})", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // Without a data directory the code is still available to the process.
  auto sms = c.Post("/clientauth/sendMsgCode", R"({"username":"13800138000","codeType":"REGISTERATION"})", "application/json");
  ASSERT_TRUE(sms);
  EXPECT_EQ(srv.lastSmsCode("13800138000").size(), 6u);
  // A phone that was sent no code gives an empty string, not an exception.
  EXPECT_EQ(srv.lastSmsCode("13900139000"), "");
  srv.stop();
  // A second stop in a row has no effect, and the server can be started again afterwards.
  srv.stop();
  EXPECT_GT(srv.start(0), 0);
}

}  // namespace
}  // namespace server::testing
