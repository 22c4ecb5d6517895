// The settings file: defaults, the shipped file, and clear errors.
#include <gtest/gtest.h>

#include "server/ServerSettings.h"

namespace server {
namespace {

TEST(ServerSettingsTest, ShippedFileHoldsTheBuiltInDefaults) {
  const ServerSettings shipped = ServerSettings::load(std::string(TM_SOURCE_DIR) + "/assets/server/server.json");
  // Comparing the indented text rather than the objects makes a failure print the differing lines.
  // A default changed in the struct must be changed in the shipped file too.
  EXPECT_EQ(shipped.toJson().dump(2), ServerSettings{}.toJson().dump(2));
}

TEST(ServerSettingsTest, EmptyObjectKeepsDefaultsAndRoundTrips) {
  const ServerSettings d = ServerSettings::fromJson(nlohmann::json::object());
  EXPECT_EQ(d.latestVersionCode, 30);
  EXPECT_EQ(d.maxFailedLogins, 10);
  EXPECT_EQ(d.lockoutSeconds, 900);
  // Only a floor is checked for the two hashing costs, so raising them passes; here 19 * 1024 *
  // 1024 is 19922944 bytes.
  EXPECT_GE(d.argon2MemLimitBytes, 19u * 1024 * 1024);
  EXPECT_GE(d.argon2OpsLimit, 2u);
  // Going through text, not just the object, also proves that the written values parse back.
  const ServerSettings back = ServerSettings::fromJson(nlohmann::json::parse(d.toJson().dump()));
  EXPECT_EQ(back.toJson(), d.toJson());
}

TEST(ServerSettingsTest, ErrorsNameTheKey) {
  // Each row breaks one rule: a number given as a string, a negative time, a probability above 1,
  // a path leaving its folder, an unknown route, an unknown mode, a section that is not an object.
  struct Case {
    const char* doc;
    const char* key;
  };
  const Case cases[] = {
      {R"({"version": {"latestVersionCode": "31"}})", "version.latestVersionCode"},
      {R"({"accounts": {"lockoutSeconds": -1}})", "accounts.lockoutSeconds"},
      {R"({"ads": {"rewardProbability": 1.5}})", "ads.rewardProbability"},
      {R"({"sms": {"outboxFile": "../outside.txt"}})", "sms.outboxFile"},
      {R"({"testSwitches": {"/nowhere": "http500"}})", "testSwitches./nowhere"},
      {R"({"testSwitches": {"/clientauth/login": "explode"}})", "testSwitches./clientauth/login"},
      {R"({"server": []})", "server"},
  };
  for (const auto& c : cases) {
    try {
      ServerSettings::fromJson(nlohmann::json::parse(c.doc));
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

TEST(ServerSettingsTest, SwitchModesParse) {
  const auto s = ServerSettings::fromJson(nlohmann::json::parse(
      R"({"testSwitches": {"/clientauth/login": "code7777", "/rewardfast/getreward": "http500",
          "/advertisementfast/getadapk": "noAnswer", "/uploadfast/updateversion": "off"}})"));
  EXPECT_EQ(s.testSwitches.at("/clientauth/login"), TestSwitchMode::Code7777);
  EXPECT_EQ(s.testSwitches.at("/rewardfast/getreward"), TestSwitchMode::Http500);
  EXPECT_EQ(s.testSwitches.at("/advertisementfast/getadapk"), TestSwitchMode::NoAnswer);
  // A switch that is off gets no map entry at all, so finding a key means its mode is active.
  EXPECT_EQ(s.testSwitches.count("/uploadfast/updateversion"), 0u);
}

}  // namespace
}  // namespace server
