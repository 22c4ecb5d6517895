/*
 * Turns the settings file into a checked PublisherSettings or a message, never a half-filled
 * record. loadFile reads the bytes and hands them to parse, which checks the required texts, then
 * the required time-outs, then the optional keys. The first bad key ends the work, so one call
 * reports one problem.
 */
#include "start/session/PublisherSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::string PublisherSettings::defaultPath() { return std::string(TM_ASSETS_DIR) + "/client.json"; }

std::optional<PublisherSettings> PublisherSettings::loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{}: cannot open the client settings file", path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path, error);
}

std::optional<PublisherSettings> PublisherSettings::parse(const std::string& text, const std::string& source,
                                                          std::string* error) {
  auto fail = [&](std::string msg) -> std::optional<PublisherSettings> {
    if (error) *error = fmt::format("{}: {}", source, msg);
    return std::nullopt;
  };
  // With exceptions switched off, broken JSON gives a discarded value, which is no object either;
  // an empty file ends here too.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!doc.is_object()) return fail("not a JSON object");

  PublisherSettings s;
  const std::pair<const char*, std::string*> texts[] = {
      {"serverBaseUrl", &s.serverBaseUrl},
      {"userAgreementUrl", &s.userAgreementUrl},
      {"privacyPolicyUrl", &s.privacyPolicyUrl},
  };
  for (const auto& [key, target] : texts) {
    auto it = doc.find(key);
    // The type test must precede get_ref, which throws when the value isn't a string.
    if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
      return fail(fmt::format("\"{}\" must be a non-empty text", key));
    *target = it->get<std::string>();
  }
  const std::pair<const char*, int64_t*> numbers[] = {
      {"connectTimeoutMs", &s.connectTimeoutMs},
      {"totalTimeoutMs", &s.totalTimeoutMs},
  };
  for (const auto& [key, target] : numbers) {
    auto it = doc.find(key);
    // 5000 passes, while 5000.0 is a float and is refused, as are 0 and -1.
    if (it == doc.end() || !it->is_number_integer() || it->get<int64_t>() <= 0)
      return fail(fmt::format("\"{}\" must be a positive whole number of milliseconds", key));
    *target = it->get<int64_t>();
  }
  // An absent optional key keeps the struct's default, but one present as null is refused.
  if (auto it = doc.find("isRewardVideoAvailable"); it != doc.end()) {
    if (!it->is_boolean()) return fail("\"isRewardVideoAvailable\" must be true or false");
    s.isRewardVideoAvailable = it->get<bool>();
  }
  if (auto it = doc.find("maxAnswerBytes"); it != doc.end()) {
    if (!it->is_number_integer() || it->get<int64_t>() <= 0)
      return fail("\"maxAnswerBytes\" must be a positive whole number of bytes");
    s.maxAnswerBytes = it->get<int64_t>();
  }
  if (auto it = doc.find("storePageUrl"); it != doc.end()) {
    // Unlike the required texts, this one may be empty.
    if (!it->is_string()) return fail("\"storePageUrl\" must be a text");
    s.storePageUrl = it->get<std::string>();
  }
  return s;
}
