/*
 * Converts between calendar dates, Unix milliseconds, text and a single tick count. tryParse()
 * moves one Cursor over the text while the read functions fill a Parts, and then hands the numbers
 * to fromParts(). The readers check mainly the shape of the text; fromParts() checks the calendar
 * ranges. An offset is applied last, on the finished tick count.
 */
#include "engine/time/DateTime.h"

#include <cctype>

namespace engine {
namespace {

constexpr int64_t kTicksPerMinute = 60 * TimeSpan::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// 2000 is a leap year, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Counts the days before 1 January of year y, with leap days by the Gregorian rule. For 1970, p is
// 1969: 718685 + 492 - 19 + 4 = 719162, which is kUnixEpochDays.
int64_t daysBeforeYear(int y) {
  const int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}

// A small cursor over the text; every reader returns false without moving on a mismatch.
struct Cursor {
  std::string_view s;
  size_t i = 0;

  bool done() const { return i == s.size(); }
  bool peek(char c) const { return i < s.size() && s[i] == c; }
  bool eat(char c) {
    if (!peek(c)) return false;
    ++i;
    return true;
  }
  // Reads minDigits..maxDigits decimal digits.
  bool number(int minDigits, int maxDigits, int& out, bool moreDigitsMayFollow = false) {
    // Scans with j, so that i and out change only on success.
    size_t j = i;
    int v = 0;
    while (j < s.size() && j - i < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s[j]))) {
      v = v * 10 + (s[j] - '0');
      ++j;
    }
    if (j - i < static_cast<size_t>(minDigits)) return false;
    // More digits than allowed is a different format, not a truncated one.
    if (!moreDigitsMayFollow && j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) return false;
    out = v;
    i = j;
    return true;
  }
  void skipSpaces() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
};

// Parts missing from the text stay 0, so a date alone means midnight.
struct Parts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;           // ticks
  int64_t offsetMinutes = 0;      // east of UTC
};

bool readDate(Cursor& c, Parts& p) {
  Cursor save = c;
  // yyyy-MM-dd or yyyy/MM/dd
  if (c.number(4, 4, p.year)) {
    // The first separator decides the second: 2024-01/02 is refused.
    char sep = c.peek('-') ? '-' : '/';
    if (c.eat(sep) && c.number(1, 2, p.month) && c.eat(sep) && c.number(1, 2, p.day)) return true;
    c = save;
    return false;
  }
  // MM/dd/yyyy
  if (c.number(1, 2, p.month) && c.eat('/') && c.number(1, 2, p.day) && c.eat('/') && c.number(4, 4, p.year))
    return true;
  c = save;
  return false;
}

// Does not put the cursor back on failure, since tryParse() then gives up on the whole text.
bool readTime(Cursor& c, Parts& p) {
  if (!c.number(1, 2, p.hour) || !c.eat(':') || !c.number(1, 2, p.minute)) return false;
  if (c.eat(':')) {
    if (!c.number(1, 2, p.second)) return false;
    if (c.eat('.')) {
      // The first digit is worth a tenth of a second: ".25" gives 2,000,000 + 500,000 ticks. After
      // seven digits the scale is 0.
      int64_t scale = TimeSpan::kTicksPerSecond / 10;
      size_t digits = 0;
      while (!c.done() && std::isdigit(static_cast<unsigned char>(c.s[c.i]))) {
        p.fraction += (c.s[c.i] - '0') * scale;  // digits past the tick resolution add 0
        scale /= 10;
        ++c.i;
        ++digits;
      }
      if (digits == 0) return false;
    }
  }
  return true;
}

bool readOffset(Cursor& c, Parts& p) {
  if (c.eat('Z')) return true;
  // No sign means no offset, and the time is taken as UTC.
  int sign = c.eat('+') ? 1 : (c.eat('-') ? -1 : 0);
  if (sign == 0) return true;
  int hh = 0, mm = 0;
  // Further digits are allowed here so that "+0530" splits into 05 and 30.
  if (!c.number(2, 2, hh, /*moreDigitsMayFollow=*/true)) return false;
  if (c.eat(':')) {
    if (!c.number(2, 2, mm)) return false;
  } else if (!c.done() && !c.number(2, 2, mm)) {
    return false;
  }
  if (hh > 14 || mm > 59) return false;
  p.offsetMinutes = sign * (hh * 60 + mm);
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks) {
  // The month is tested before daysInMonth() uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TimeSpan::kTicksPerSecond)
    return std::nullopt;
  int64_t days = daysBeforeYear(year);
  // For 1 March 2024 this adds 31 + 29 days.
  for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
  days += day - 1;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * TimeSpan::kTicksPerSecond + fractionTicks);
}

DateTime DateTime::fromUnixMillis(int64_t millis) {
  return DateTime(kUnixEpochDays * TimeSpan::kTicksPerDay + millis * 10'000);
}

// A millisecond is 10,000 ticks; the division drops any remainder toward zero, so times before
// 1970 round toward the epoch.
int64_t DateTime::toUnixMillis() const { return (ticks_ - kUnixEpochDays * TimeSpan::kTicksPerDay) / 10'000; }

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  Cursor c{text};
  c.skipSpaces();
  Parts p;
  if (!readDate(c, p)) return std::nullopt;
  bool isoT = false;
  // Only the T form may carry an offset, and it needs a time. After a space the time is optional,
  // and "2024-01-02 10:00Z" fails because the Z is left over.
  if (c.eat('T')) {
    isoT = true;
    if (!readTime(c, p) || !readOffset(c, p)) return std::nullopt;
  } else if (c.eat(' ')) {
    c.skipSpaces();
    if (!c.done() && !readTime(c, p)) return std::nullopt;
  }
  c.skipSpaces();
  if (!c.done()) return std::nullopt;
  auto dt = fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.fraction);
  if (!dt) return std::nullopt;
  if (isoT && p.offsetMinutes != 0) {
    // Zones east of UTC are ahead, so the offset is subtracted: 2024-01-01T01:00+02:00 becomes
    // 23:00 on 31 December 2023.
    const int64_t t = dt->ticks_ - p.offsetMinutes * kTicksPerMinute;
    // The shift can leave the years 1 to 9999, as 0001-01-01T00:00+01:00 does.
    if (t < 0 || t >= (daysBeforeYear(10000)) * TimeSpan::kTicksPerDay) return std::nullopt;
    return DateTime(t);
  }
  return dt;
}

}  // namespace engine
