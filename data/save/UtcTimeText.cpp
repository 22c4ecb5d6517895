/*
 * Converts between Unix seconds and the saved UTC text. Formatting splits the seconds into a day
 * number and a second of the day, then turns the day into a calendar date. Parse goes the other
 * way: it consumes the text piece by piece from the front and checks the ranges before
 * DaysFromCivil. Divisions of possibly negative values are adjusted to round down, so times before
 * 1970 keep the right date.
 */
#include "data/save/UtcTimeText.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts a leap day at its end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969, era is 4 and doe is 135080, and 4 * 146097 + 135080 -
  // 719468 is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Here mp counts months from March, so 0 to 9 give March to December, and 10 and 11 give January
  // and February.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

void Split(int64_t unixSeconds, int64_t& y, unsigned& mo, unsigned& d, int64_t& secOfDay) {
  int64_t days = unixSeconds / 86400;
  secOfDay = unixSeconds % 86400;
  // Division truncates towards zero, so -1 gives day 0 and second -1, corrected to day -1 and
  // second 86399.
  if (secOfDay < 0) {
    secOfDay += 86400;
    --days;
  }
  CivilFromDays(days, y, mo, d);
}

// Reads 1 to maxDigits decimal digits.
bool Number(std::string_view& s, int maxDigits, int64_t& out) {
  int n = 0;
  out = 0;
  // Digits past maxDigits stay in s, so "123/" read as two digits leaves the 3 and the following
  // Expect('/') fails.
  while (n < maxDigits && !s.empty() && s.front() >= '0' && s.front() <= '9') {
    out = out * 10 + (s.front() - '0');
    s.remove_prefix(1);
    ++n;
  }
  return n > 0;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}
}  // namespace

UtcTimeText::Parts UtcTimeText::ToParts(int64_t unixSeconds) {
  Parts p;
  int64_t sec;
  Split(unixSeconds, p.year, p.month, p.day, sec);
  p.hour = static_cast<unsigned>(sec / 3600);
  p.minute = static_cast<unsigned>((sec / 60) % 60);
  p.second = static_cast<unsigned>(sec % 60);
  return p;
}

std::string UtcTimeText::Format(int64_t unixSeconds) {
  const Parts p = ToParts(unixSeconds);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", p.month, p.day, p.year, p.hour, p.minute, p.second);
}

std::string UtcTimeText::FormatDate(int64_t unixSeconds) {
  const Parts p = ToParts(unixSeconds);
  return fmt::format("{:02}/{:02}/{:04}", p.month, p.day, p.year);
}

std::optional<int64_t> UtcTimeText::Parse(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int64_t mo, d, y, h = 0, mi = 0, se = 0;
  if (!Number(s, 2, mo) || !Expect(s, '/') || !Number(s, 2, d) || !Expect(s, '/') || !Number(s, 4, y))
    return std::nullopt;
  if (!s.empty()) {
    if (!Expect(s, ' ')) return std::nullopt;
    if (!Number(s, 2, h) || !Expect(s, ':') || !Number(s, 2, mi) || !Expect(s, ':') || !Number(s, 2, se))
      return std::nullopt;
    if (!s.empty()) return std::nullopt;
  }
  // The month test must come before DaysInMonth, which uses the month as an array index.
  if (mo < 1 || mo > 12 || y < 1 || d < 1 || d > DaysInMonth(y, static_cast<unsigned>(mo))) return std::nullopt;
  if (h > 23 || mi > 59 || se > 59) return std::nullopt;
  return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + se;
}

int64_t UtcTimeText::NowSeconds() {
  const int64_t ms = engine::Engine::current().clock().utcNowMillis();
  // Rounds down for negative times too: -1 ms gives -1 s, and -1000 ms also gives -1 s.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
