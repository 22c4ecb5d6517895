/*
 * Builds HostSettings from JSON text. fromFile() makes the strict checks (readable file, JSON
 * object, "appInfo" object) and throws HostSettingsError, then hands the parsed object to
 * fromJson(), which makes none of these checks and starts from the struct's defaults.
 */
#include "engine/host/HostSettings.h"

#include "engine/host/HostSettingsError.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

JsonObject HostSettings::defaultVideoOutcome() {
  JsonObject o = JsonObject::object();
  o["failType"] = 0;
  o["failNum"] = 0;
  o["isClicked"] = false;
  o["ecpm"] = 100;
  o["adnName"] = "simulated";
  return o;
}

HostSettings HostSettings::fromJson(const JsonObject& root) {
  HostSettings s;
  s.appInfo = Json::getObject(root, "appInfo");
  // Without "rewardVideo" both the default length and the default answer fields stay.
  if (Json::has(root, "rewardVideo")) {
    const JsonObject video = Json::getObject(root, "rewardVideo");
    s.videoSeconds = Json::getDouble(video, "seconds", s.videoSeconds);
    if (s.videoSeconds < 0) s.videoSeconds = 0;
    // Starts empty rather than from the defaults, so a field left out of the file stays out of the
    // answer: {"ecpm": 5} gives an outcome with "ecpm" alone, while the length keeps its 3
    // seconds.
    s.videoOutcome = JsonObject::object();
    for (const char* key : {"failType", "failNum", "isClicked", "ecpm", "adnName"}) {
      auto it = video.find(key);
      if (it != video.end()) s.videoOutcome[key] = *it;
    }
  }
  return s;
}

HostSettings HostSettings::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw HostSettingsError("cannot read host settings " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  auto parsed = Json::tryParse(ss.str());
  if (!parsed || !parsed->is_object())
    throw HostSettingsError("host settings " + path.string() + " is not a JSON object");
  // The app information keys written at the top level would be sent as an empty message.
  const auto appInfo = parsed->find("appInfo");
  if (appInfo == parsed->end())
    throw HostSettingsError("host settings " + path.string() + ": the key \"appInfo\" is missing (the app information keys live under it)");
  if (!appInfo->is_object())
    throw HostSettingsError("host settings " + path.string() + ": \"appInfo\" must be an object");
  return fromJson(*parsed);
}

std::filesystem::path HostSettings::defaultPath() { return std::filesystem::path(TM_ASSETS_DIR) / "host.json"; }

// Changes the settings in memory and leaves the file alone, so it has to follow loading.
void HostSettings::setServer(const std::string& baseUrl) {
  Json::set(appInfo, "userUrl", baseUrl);
  Json::set(appInfo, "gameUrl", baseUrl);
}

}  // namespace engine
