#pragma once
// Log texts for messages and request bodies that may carry secrets. The
// values of the named keys (at any depth) are replaced by "***"; very deep or
// very long texts are cut so a hostile message cannot flood the log.
#include <array>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

class LogRedaction {
 public:
  LogRedaction() = delete;

  // Keys whose values never reach a log line.
  // The real name is personal data like the identity number ("realName" is the
  // header's record of both).
  static constexpr std::array<std::string_view, 11> kSecretKeys = {
      "pwd",   "password",  "newPass", "mIntentPwd", "idcardNumber", "idCard",
      "token", "sessionId", "smsCode", "idcardName", "realName"};

  static std::string json(const engine::JsonObject& value);
  // A text that parses as JSON is written as json(); any other text is kept
  // (cut to length) when keepNonJson, else replaced by a note of its size.
  static std::string text(std::string_view text, bool keepNonJson);
  // Cuts at a UTF-8 character boundary and notes how much was left out.
  static std::string cut(std::string_view text, size_t maxBytes = kMaxBytes);

  static constexpr size_t kMaxBytes = 4096;
  static constexpr int kMaxDepth = 32;
};
