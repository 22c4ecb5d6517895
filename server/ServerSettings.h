#pragma once
// Every decision of the development server, loaded from its settings file
// (assets/server/server.json). A key missing from the file keeps the default below.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "server/TestSwitchMode.h"

namespace server {

struct ServerSettings {
  // Network and limits.
  std::string bind = "127.0.0.1";
  bool allowNonLoopback = false;
  int threads = 8;  // requests handled at once (each may hash a password); connections have their own threads
  int maxConnections = 256;
  int maxConnectionsPerAddress = 16;
  std::int64_t payloadMaxBytes = 64 * 1024;
  // The whole request (line, headers and body) must arrive within this, counted from the
  // connection: a client that drips bytes or sends nothing is answered 408 and let go.
  int readTimeoutSeconds = 5;
  int writeTimeoutSeconds = 5;
  int keepAliveTimeoutSeconds = 5;
  // Requests per connection. 1 closes each connection after its answer: an idle
  // kept-alive connection holds a worker thread and delays stop() by the timeout.
  int keepAliveMaxRequests = 1;
  int noAnswerHoldSeconds = 30;  // how long a "noAnswer" switch holds a request at most

  // Version check.
  int latestVersionCode = 30;
  std::string downloadUrl = "https://dl.example.com/turret-merge/turret-merge-30.apk";

  // Accounts.
  int minPasswordLength = 4;
  std::uint64_t argon2OpsLimit = 2;
  std::uint64_t argon2MemLimitBytes = 19ull * 1024 * 1024;
  int maxFailedLogins = 10;
  int lockoutSeconds = 15 * 60;

  // SMS codes.
  int smsValidSeconds = 5 * 60;
  int smsCooldownSeconds = 60;
  int smsMaxPerHour = 10;
  int smsMaxWrongAttempts = 5;
  std::string smsOutboxFile = "sms_outbox.txt";

  // Real-name verification.
  int realNameLoginWindowSeconds = 30 * 60;
  int realNameMinLength = 2;
  int realNameMaxLength = 20;

  // Enter the game.
  nlohmann::ordered_json kivoGameConfig = {{"gameId", "8002"}, {"orientation", "portrait"}};

  // Ads and rewards.
  std::string adUpId = "dev-reward-unit-1";
  int adCdSecond = 5;
  int adRestrictSeconds = 30;
  int rewardSpecies = 200;
  int rewardLotteryTicket = 0;
  double rewardProbability = 1.0;
  std::string rewardAdCd = "5";
  bool moniqi = false;
  std::uint64_t randomSeed = 0;  // 0: seed from the system

  // Path -> forced answer, for exercising the client's failure paths.
  std::map<std::string, TestSwitchMode> testSwitches;

  // Reads a settings object; throws std::runtime_error naming the key at fault.
  static ServerSettings fromJson(const nlohmann::json& doc);
  static ServerSettings load(const std::filesystem::path& file);
  nlohmann::ordered_json toJson() const;
};

}  // namespace server
