#pragma once
// The development game server: every request path of the client as a JSON POST
// endpoint on loopback, SQLite for its data, an injectable clock. Usable
// in-process (tests start it on port 0) and by the turret-merge-server executable.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/HttpAnswer.h"
#include "server/HttpMessage.h"
#include "server/ServerClock.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"

namespace server {

class SqliteDatabase;
class ServerKey;
class PasswordHasher;
class AccountStore;
class SmsCodeService;
class AdSettlement;
class HttpListener;

class GameServer {
 public:
  // dataDir empty: database and key in memory, no files written (SMS codes reach the log only).
  GameServer(ServerSettings settings, std::shared_ptr<const ServerClock> clock, std::filesystem::path dataDir);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds settings.bind on the port (0: any free port) and serves in the background.
  // Returns the bound port; throws std::runtime_error when it cannot.
  int start(int port);
  // Stops serving and waits for the worker threads. Safe to call twice.
  void stop();

  int port() const { return port_; }
  ServerLog& log() { return log_; }
  const ServerSettings& settings() const { return settings_; }
  // Where SMS codes are appended (empty without a data directory).
  std::filesystem::path outboxPath() const;
  std::filesystem::path databasePath() const;

  // Turns a test switch on (a mode) or off (nullopt) while serving; the port stays the same.
  void setTestSwitch(const std::string& path, std::optional<TestSwitchMode> mode);

  // The last SMS code sent to a phone by this process ("" when none), for in-process tests.
  std::string lastSmsCode(const std::string& phone) const;
  // Coins credited to an address by settled claims.
  std::int64_t creditedSpecies(const std::string& remoteAddr);

  static bool isLoopback(std::string_view host);

  // Answers one request as if it came from remoteAddr; what the listener calls on its threads.
  HttpAnswer handle(const HttpMessage& request, const std::string& remoteAddr);
  // The answer for a request refused before it reached a handler.
  static HttpAnswer refusal(int status);

 private:
  struct Context {
    const nlohmann::json& body;
    std::string remoteAddr;
    std::int64_t now;
  };
  using Handler = nlohmann::ordered_json (GameServer::*)(const Context&);

  HttpAnswer dispatch(std::string_view path, Handler handler, const HttpMessage& req, const std::string& remoteAddr);
  bool holdWithoutAnswer();
  bool takeHandlerSlot();
  void releaseHandlerSlot();

  nlohmann::ordered_json versionCheck(const Context& c);
  nlohmann::ordered_json login(const Context& c);
  nlohmann::ordered_json sendSms(const Context& c);
  nlohmann::ordered_json registerUser(const Context& c);
  nlohmann::ordered_json updatePassword(const Context& c);
  nlohmann::ordered_json realName(const Context& c);
  nlohmann::ordered_json enterGame(const Context& c);
  nlohmann::ordered_json getAd(const Context& c);
  nlohmann::ordered_json showReward(const Context& c);
  nlohmann::ordered_json getReward(const Context& c);
  nlohmann::ordered_json recordAdFailure(const Context& c);

  void checkPhone(const std::string& phone) const;
  void checkNewPassword(const std::string& password) const;

  ServerSettings settings_;
  std::shared_ptr<const ServerClock> clock_;
  std::filesystem::path dataDir_;
  ServerLog log_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<ServerKey> key_;
  std::unique_ptr<PasswordHasher> hasher_;
  std::unique_ptr<AccountStore> accounts_;
  std::unique_ptr<SmsCodeService> sms_;
  std::unique_ptr<AdSettlement> ads_;
  std::map<std::string, Handler, std::less<>> routes_;
  std::unique_ptr<HttpListener> http_;
  int port_ = 0;

  mutable std::mutex switchMutex_;
  std::map<std::string, TestSwitchMode> switches_;

  std::mutex holdMutex_;
  std::condition_variable holdCv_;
  bool stopping_ = false;
  int busyHandlers_ = 0;  // at most settings_.threads run at once: each may hash a password
};

}  // namespace server
