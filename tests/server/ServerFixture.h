#pragma once
// Starts a GameServer on 127.0.0.1 port 0 with a fake clock and a temporary data
// directory, and talks to it over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/GameServer.h"
#include "tests/server/FakeServerClock.h"

namespace server::testing {

struct Answer {
  int status = 0;  // HTTP status; 0 when the transfer failed
  nlohmann::json body;
  int code() const { return body.is_object() && body.contains("code") ? body["code"].get<int>() : 0; }
  std::string exp() const { return body.is_object() && body.contains("exp") ? body["exp"].get<std::string>() : ""; }
};

class ServerFixture : public ::testing::Test {
 protected:
  // Cheap hashing keeps the suite fast; the encoded hash carries its parameters.
  static ServerSettings testSettings();

  void SetUp() override;
  void TearDown() override;

  // (Re)starts the server with these settings on the same data directory.
  void startServer(ServerSettings settings);
  void stopServer();

  Answer post(const std::string& path, const nlohmann::json& body);
  Answer postRaw(const std::string& path, const std::string& body, const char* contentType = "application/json");

  // The code of the newest outbox line for this phone.
  std::string lastCodeFor(const std::string& phone) const;
  std::string outboxText() const;

  // Requests a code and registers with it; asserts success.
  void registerAccount(const std::string& phone, const std::string& password);
  Answer login(const std::string& phone, const std::string& password);

  std::shared_ptr<FakeServerClock> clock_ = std::make_shared<FakeServerClock>();
  std::filesystem::path dir_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace server::testing
