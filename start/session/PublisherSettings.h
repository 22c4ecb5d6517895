#pragma once
// Client settings of the publisher layer, read from assets/client.json:
//   "serverBaseUrl"     default base URL of both game-server services
//   "userAgreementUrl"  user-agreement page opened from the consent panel
//   "privacyPolicyUrl"  privacy-policy page opened from the consent panel
//   "connectTimeoutMs"  HTTP connect time-out
//   "totalTimeoutMs"    HTTP time-out of a whole request
//   "isRewardVideoAvailable"  optional, true by default: whether the game's
//                       video buttons grant at once (false: the no-ads message)
//   "maxAnswerBytes"    optional: longest answer body accepted (1 MiB when absent)
//   "storePageUrl"      optional: the game's store page, opened by the rating prompt
// The host's app information may later replace the base URLs for the session.
#include <cstdint>
#include <optional>
#include <string>

struct PublisherSettings {
  std::string serverBaseUrl;
  std::string userAgreementUrl;
  std::string privacyPolicyUrl;
  int64_t connectTimeoutMs = 0;
  int64_t totalTimeoutMs = 0;
  bool isRewardVideoAvailable = true;
  int64_t maxAnswerBytes = 1024 * 1024;
  std::string storePageUrl;

  // assets/client.json of this build.
  static std::string defaultPath();
  // Reads and checks a settings file; on failure returns none and sets *error
  // to a message naming the file and the offending key.
  static std::optional<PublisherSettings> loadFile(const std::string& path, std::string* error);
  static std::optional<PublisherSettings> parse(const std::string& text, const std::string& source,
                                                std::string* error);
};
