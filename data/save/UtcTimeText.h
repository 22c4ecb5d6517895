#pragma once
// Saved timestamps: UTC as "MM/dd/yyyy HH:mm:ss" (24-hour clock). The
// date-only form "MM/dd/yyyy" (midnight) is read as well; the built-in
// default is "01/01/2000".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UtcTimeText {
 public:
  static constexpr const char* Default = "01/01/2000";

  // The calendar fields of a UTC time, for writers that build the text themselves.
  struct Parts {
    int64_t year = 1970;
    unsigned month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };
  static Parts ToParts(int64_t unixSeconds);

  static std::string Format(int64_t unixSeconds);      // "MM/dd/yyyy HH:mm:ss"
  static std::string FormatDate(int64_t unixSeconds);  // "MM/dd/yyyy"
  // Seconds since 1970 (UTC) for either form; nothing for any other text.
  static std::optional<int64_t> Parse(std::string_view text);

  // The current engine's wall clock.
  static int64_t NowSeconds();
  static std::string Now() { return Format(NowSeconds()); }
};
