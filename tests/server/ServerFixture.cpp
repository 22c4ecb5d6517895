/*
 * Runs a real server for each test in a directory of its own and talks to it through an HTTP
 * client. Accounts are made by asking for a code, reading it from the outbox file and registering
 * with it. The clock and the directory outlive a restart, so a new server continues with the
 * stored data and the same time.
 */
#include "tests/server/ServerFixture.h"

#include <fstream>
#include <random>
#include <sstream>

namespace server::testing {

ServerSettings ServerFixture::testSettings() {
  ServerSettings s;
  s.argon2OpsLimit = 1;
  s.argon2MemLimitBytes = 8192;
  s.threads = 4;
  s.randomSeed = 7;
  return s;
}

void ServerFixture::SetUp() {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() /
         ("tm-server-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
  startServer(testSettings());
}

void ServerFixture::TearDown() {
  stopServer();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ServerFixture::startServer(ServerSettings settings) {
  // The old server must let go of the data directory before a new one opens it.
  stopServer();
  server_ = std::make_unique<GameServer>(std::move(settings), clock_, dir_);
  server_->log().setKeepInMemory(true);
  const int port = server_->start(0);
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
  client_->set_read_timeout(10, 0);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
}

void ServerFixture::stopServer() {
  // The client goes first, which closes its kept-open connection before the server stops. Both
  // steps allow for null, so a second call does nothing.
  client_.reset();
  if (server_) server_->stop();
  server_.reset();
}

Answer ServerFixture::post(const std::string& path, const nlohmann::json& body) { return postRaw(path, body.dump()); }

Answer ServerFixture::postRaw(const std::string& path, const std::string& body, const char* contentType) {
  Answer a;
  auto res = client_->Post(path.c_str(), body, contentType);
  if (!res) return a;
  a.status = res->status;
  // With exceptions off, a body that is not JSON becomes a discarded value, for which
  // Answer::code() gives 0.
  a.body = nlohmann::json::parse(res->body, nullptr, false);
  return a;
}

std::string ServerFixture::outboxText() const {
  std::ifstream in(server_->outboxPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ServerFixture::lastCodeFor(const std::string& phone) const {
  std::istringstream lines(outboxText());
  std::string line, code;
  while (std::getline(lines, line)) {
    // The space after the number keeps a phone from matching a longer one that starts with it.
    // Later lines overwrite code, so the newest wins.
    if (line.find(" SMS to " + phone + " ") == std::string::npos) continue;
    const auto at = line.find(": code ");
    if (at != std::string::npos) code = line.substr(at + 7, 6);
  }
  return code;
}

void ServerFixture::registerAccount(const std::string& phone, const std::string& password) {
  Answer sms = post("/clientauth/sendMsgCode", {{"username", phone}, {"codeType", "REGISTERATION"}});
  // A failed ASSERT returns from this helper only; the calling test runs on.
  ASSERT_EQ(sms.code(), 200) << sms.body.dump();
  Answer reg = post("/clientauth/clientRegister",
                    {{"userName", phone}, {"password", password}, {"smsCode", lastCodeFor(phone)}});
  ASSERT_EQ(reg.code(), 200) << reg.body.dump();
}

Answer ServerFixture::login(const std::string& phone, const std::string& password) {
  return post("/clientauth/login", {{"userName", phone}, {"password", password}, {"loginType", "password"}});
}

}  // namespace server::testing
