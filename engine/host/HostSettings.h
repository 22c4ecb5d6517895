#pragma once
// What the simulated host knows about itself, read from assets/host.json (or
// the file given with --host-config):
//   "appInfo":     the keys of the "setappparam" message, sent as written
//                  (a key left out of the file is left out of the message);
//   "rewardVideo": the stand-in video: "seconds" of real time it plays, and
//                  the answer fields "failType", "failNum", "isClicked",
//                  "ecpm", "adnName" (leave "failNum" or "ecpm" out to leave
//                  them out of "rewardBack").
// The request relays post to the "userUrl" and "gameUrl" of "appInfo".
#include <filesystem>
#include <string>

#include "engine/json/Json.h"

namespace engine {

struct HostSettings {
  JsonObject appInfo = JsonObject::object();
  double videoSeconds = 3.0;
  JsonObject videoOutcome = defaultVideoOutcome();

  static JsonObject defaultVideoOutcome();
  // Throws HostSettingsError naming the file when it cannot be read, is not a
  // JSON object or has no "appInfo" object.
  static HostSettings fromFile(const std::filesystem::path& path);
  static HostSettings fromJson(const JsonObject& root);
  static std::filesystem::path defaultPath();  // TM_ASSETS_DIR/host.json

  // --server: both base URLs of the app information point at one server.
  void setServer(const std::string& baseUrl);
  std::string userUrl() const { return Json::getStringOr(appInfo, "userUrl", ""); }
  std::string gameUrl() const { return Json::getStringOr(appInfo, "gameUrl", ""); }
};

}  // namespace engine
