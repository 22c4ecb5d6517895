#pragma once
// The process-wide session of the publisher layer: what the host said about
// the device and app, who is logged in, where the game server lives, and the
// flags that steer the start-up path. Class-wide members only; the Parts that
// need them read and write them directly.
//
// The base URLs and the policy pages start from the client settings
// (assets/client.json) once applySettings has run; the app's setup does that
// through installPublisherServices.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "start/session/PublisherSettings.h"
#include "start/session/SysInfo.h"
#include "start/session/UserInfo.h"

class GlobalData {
 public:
  GlobalData() = delete;

  static inline ::SysInfo SysInfo;
  static inline ::UserInfo UserInfo;
  // The shared request header, built by the bridge on first need.
  static inline std::optional<nlohmann::ordered_json> HttpHeader;
  // Download page of a newer app version (set by the version check).
  static inline std::optional<std::string> DownloadUrl;
  static inline std::string urlXY;  // user agreement
  static inline std::string urlYS;  // privacy policy
  // Seconds before another SMS code may be requested; outlives the panel.
  static inline int32_t SmsTimer = 0;
  // Set by the passive logout; never cleared.
  static inline bool backToLogin = false;
  static inline std::string userUrl;  // user service base URL
  static inline std::string gameUrl;  // game service base URL
  static inline std::string smDeviceId;
  // Review mode: no ads are requested or played.
  static inline bool isExamine = false;

  // Takes the settings-driven initial values (base URLs, policy pages). Called
  // once at start-up, before anything reads the session.
  static void applySettings(const PublisherSettings& settings);
  static const PublisherSettings& settings() { return settings_; }

  // Puts the whole session back to its initial state, the class-wide values of
  // SysInfo and the mutable constant classes included. Test fixtures only: the
  // running game never resets its session.
  static void resetForTests();

 private:
  static inline PublisherSettings settings_;
};
