#pragma once
// Class-wide helpers of the publisher layer. Time and randomness come from the
// current engine (its wall clock and its seeded random source), so tests pin
// both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

class CommonUtil {
 public:
  CommonUtil() = delete;

  // Milliseconds since 1970-01-01 UTC followed by floor(10000 + r * 10000),
  // r uniform in [0, 1]: normally 13 + 5 digits.
  static std::string randomRequestId();
  // Milliseconds since 1970-01-01 UTC.
  static int64_t getTimeStampNow();

  // Shows `str` as the toast (one at a time, the newest text, gone one second
  // after the last call). The passive-logout text is dropped unless `flag` is
  // set: only the start screen shows it, forced.
  static void showToast(const std::string& str, bool flag);

  // Account-name checks.
  // The first of "sb", "wx", "qq" (in that order, case-sensitive) that occurs
  // in `str`; none for an empty or absent text or when none occurs.
  static std::optional<std::string> testWarnWord(std::optional<std::string_view> str);
  // Two ASCII letters followed by 6 to 11 ASCII digits, nothing else.
  static bool testReg(std::string_view str);
  // {"r": true} when both checks pass; otherwise {"r": false, "m": message of
  // the last failing check} ("含有敏感字符" + the word, then "账号格式错误").
  static engine::JsonObject testNickIsLegal(std::string_view str);
};
