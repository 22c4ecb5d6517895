/*
 * Checks how dates and time spans turn into text, ticks and Unix milliseconds and back. Expected
 * dates are built from calendar parts by a small helper, so the parser is compared with a second
 * route to the same value. Parsing has two entry points: one returns an empty optional for
 * unreadable text, the other falls back to the smallest date.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Dereferences the optional without a check, so the parts must form a real date. frac counts ticks
// of 100 ns: 2'500'000 is a quarter of a second.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t frac = 0) {
  return *DateTime::fromParts(y, mo, d, h, mi, s, frac);
}

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;  // nullopt: does not parse
};

TEST(DateTimeTest, ReadsTheFormsServerAndSaveDataUse) {
  // An offset is taken off to reach UTC: 10:05:09+08:00 gives 02:05:09, and 01:00:00-0130 gives
  // 02:30:00.
  const ParseCase cases[] = {
      {"2026-12-23 10:05:09", at(2026, 12, 23, 10, 5, 9)},
      {"2026-12-23T10:05:09", at(2026, 12, 23, 10, 5, 9)},
      {"2026-12-23T10:05:09Z", at(2026, 12, 23, 10, 5, 9)},
      {"2026-12-23T10:05:09+08:00", at(2026, 12, 23, 2, 5, 9)},
      {"2026-12-23T01:00:00-0130", at(2026, 12, 23, 2, 30, 0)},
      {"2026-12-23T10:05:09.25", at(2026, 12, 23, 10, 5, 9, 2'500'000)},
      {"2026/12/23 10:05:09", at(2026, 12, 23, 10, 5, 9)},
      {"12/23/2026 10:05:09", at(2026, 12, 23, 10, 5, 9)},
      {"12/23/2026", at(2026, 12, 23)},
      {"1/5/2026 3:04:05", at(2026, 1, 5, 3, 4, 5)},
      {"2026-12-23", at(2026, 12, 23)},
      {"2024-02-29 00:00:00", at(2024, 2, 29)},
      {"0001-01-01 00:00:00", DateTime::minValue()},
      // Not readable.
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"2026-13-01 00:00:00", std::nullopt},
      {"2025-02-29 00:00:00", std::nullopt},
      {"2026-12-23 24:00:00", std::nullopt},
      {"2026-12-23 10:60:00", std::nullopt},
      {"2026-12-23 10:05:09 junk", std::nullopt},
      {"2026-12-23T10:05:09+8", std::nullopt},
      {"20261-12-23", std::nullopt},
      {"1767225600", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DateTime::tryParse(c.text), c.expected);
  }
}

TEST(DateTimeTest, UnreadableTextCountsAsTheSmallestDate) {
  EXPECT_EQ(DateTime::parse("not a date"), DateTime::minValue());
  EXPECT_EQ(DateTime::parse("").ticks(), 0);
}

TEST(DateTimeTest, UnixMillisRoundTrip) {
  const DateTime d = at(2026, 1, 1);
  // 20454 days after 1970-01-01, times 86400 seconds, times 1000.
  EXPECT_EQ(d.toUnixMillis(), 1767225600000);
  EXPECT_EQ(DateTime::fromUnixMillis(1767225600123).toUnixMillis(), 1767225600123);
}

TEST(TimeSpanTest, TextForm) {
  // Days appear before a dot when there are any, and a fraction is written with seven digits, one
  // per tick place.
  struct Case {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan(), "00:00:00"},
      {TimeSpan::fromSeconds(90), "00:01:30"},
      {TimeSpan::fromSeconds(2 * 86400 + 3 * 3600), "2.03:00:00"},
      {TimeSpan(TimeSpan::kTicksPerSecond * 5 + 2'500'000), "00:00:05.2500000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {TimeSpan::fromSeconds(-90), "-00:01:30"},
      {at(2026, 12, 23) - DateTime::minValue(), "739972.00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.span.toString(), c.text);
}

}  // namespace
