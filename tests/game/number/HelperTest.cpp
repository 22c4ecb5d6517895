#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "game/number/Helper.h"

namespace {

struct Amount {
  double value;
  int unit;
};

void ExpectAmount(const Amount& got, const Amount& want, const std::string& what) {
  EXPECT_EQ(got.unit, want.unit) << what;
  EXPECT_NEAR(got.value, want.value, std::abs(want.value) * 1e-12) << what;
}

TEST(HelperForms, UpperAndLowerForms) {
  struct Case {
    Amount in, upper, lower;
  };
  const Case cases[] = {
      {{1000000, 0}, {1000000, 0}, {1000000, 0}},   // the limit itself belongs to both forms
      {{1000001, 0}, {1000.001, 1}, {1000001, 0}},  // unit 0 never lowers
      {{5e12, 1}, {5000, 4}, {5e12, 1}},
      {{2.5, 3}, {2.5, 3}, {2.5e6, 1}},   // lowered only while below the limit
      {{0, 4}, {0, 4}, {0, 0}},
      {{999999, 2}, {999999, 2}, {999999000, 1}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.in.value) + " at " + std::to_string(c.in.unit);
    Amount up = c.in, low = c.in;
    Helper::FixUnit(up.value, up.unit);
    Helper::FixNumber(low.value, low.unit);
    ExpectAmount(up, c.upper, "upper " + what);
    ExpectAmount(low, c.lower, "lower " + what);
  }
}

TEST(HelperForms, InfiniteValueDoesNotHangTheUpperForm) {
  Amount a{std::numeric_limits<double>::infinity(), 2};
  Helper::FixUnit(a.value, a.unit);
  EXPECT_TRUE(std::isinf(a.value));
  EXPECT_EQ(a.unit, 2);
}

TEST(HelperArithmetic, AddValue) {
  struct Case {
    Amount a, add;
    double times;
    Amount want;
  };
  const Case cases[] = {
      {{2000, 1}, {500, 0}, 1, {2000.5, 1}},          // the smaller unit is scaled down
      {{999999, 0}, {2, 0}, 1, {1000.001, 1}},        // then brought to the upper form
      {{500, 0}, {3, 1}, 1, {3.5, 1}},                // the amount takes the larger unit
      {{0, 0}, {7, 2}, 1, {7, 2}},
      {{10, 0}, {4, 0}, 2.5, {20, 0}},                // the times form adds 4 x 2.5
      {{1000, 1}, {800, 0}, 1000, {1800, 1}},         // 800 x 1000 at unit 0 is 800 at unit 1
      {{1, 9}, {1, 0}, 1, {1 + 1e-27, 9}},            // far below: scaled to almost nothing
  };
  for (const Case& c : cases) {
    Amount r = c.a;
    if (c.times == 1)
      Helper::AddValue(r.value, r.unit, c.add.value, c.add.unit);
    else
      Helper::AddValue(r.value, r.unit, c.add.value, c.add.unit, c.times);
    ExpectAmount(r, c.want, std::to_string(c.a.value) + "+" + std::to_string(c.add.value));
  }
}

TEST(HelperArithmetic, AddPercents) {
  struct Case {
    Amount a;
    double percents;
    int percentUnit;
    Amount want;
  };
  const Case cases[] = {
      {{200, 0}, 10, 0, {220, 0}},
      {{200, 3}, 10, 0, {220, 3}},
      {{500, 1}, 10, 1, {50.5, 2}},  // a percentage at unit 1 is a thousand times larger
      {{200, 0}, 0, 0, {200, 0}},
  };
  for (const Case& c : cases) {
    Amount r = c.a;
    Helper::AddPercents(r.value, r.unit, c.percents, c.percentUnit);
    ExpectAmount(r, c.want, std::to_string(c.percents) + "% of " + std::to_string(c.a.value));
  }
}

TEST(HelperArithmetic, MinusValue) {
  struct Case {
    Amount a, minus, want;
  };
  const Case cases[] = {
      {{2000000, 2}, {40, 2}, {1999960, 2}},
      {{5, 1}, {1, 2}, {0, 0}},             // a larger unit gives 0
      {{500, 1}, {600, 0}, {499400, 0}},     // ends in the lower form
      {{1, 5}, {5e14, 0}, {5e8, 2}},         // d = 5 still subtracts (half the amount) ...
      {{1, 6}, {5e17, 0}, {1e6, 4}},         // ... d = 6 leaves it unchanged, then lowered
      {{3, 1}, {4000, 0}, {0, 0}},           // a negative result is 0 at unit 0
      {{7, 2}, {7, 2}, {0, 0}},              // exactly 0: lowered to unit 0
      {{5000000, 1}, {2000, 2}, {0, 0}},     // units as stored: the lower form loses to a larger unit
  };
  for (const Case& c : cases) {
    Amount r{};
    Helper::MinusValue(c.a.value, c.a.unit, c.minus.value, c.minus.unit, r.value, r.unit);
    ExpectAmount(r, c.want, std::to_string(c.a.value) + "@" + std::to_string(c.a.unit) + " - " +
                                std::to_string(c.minus.value) + "@" + std::to_string(c.minus.unit));
  }
}

TEST(HelperArithmetic, TimesCashAndExchange) {
  struct Case {
    Amount coins, in, want;
  };
  const Case times[] = {
      {{6000, 2}, {3, 1}, {2000000, 0}},  // 2000 at unit 1, lowered
      {{9e6, 1}, {3, 0}, {3e6, 1}},
      {{5, 0}, {1, 2}, {5, -2}},          // a unit below 0 ends the loop at once
      {{1, 1}, {1, 3}, {1, -2}},
  };
  for (const Case& c : times) {
    Amount r{};
    Helper::GetTimesValue(c.coins.value, c.coins.unit, c.in.value, c.in.unit, r.value, r.unit);
    ExpectAmount(r, c.want, "times " + std::to_string(c.coins.value));
  }
  Amount cash{};
  Helper::GetCashWithTime(cash.value, cash.unit, 2500, 1, 3600);
  ExpectAmount(cash, {9000, 2}, "cash with time");
  Amount exchange{};
  Helper::GetRealExchangeCoins(exchange.value, exchange.unit, 40, 1, 50000, 2);
  ExpectAmount(exchange, {2000, 4}, "exchange");
}

TEST(HelperCompare, AsStored) {
  struct Case {
    Amount a, b;
    bool equalOrSmaller, smaller;
  };
  const Case cases[] = {
      {{1, 2}, {999999, 1}, true, false},
      {{5, 1}, {5, 1}, true, false},
      {{4, 1}, {5, 1}, false, true},
      {{999999, 1}, {1, 2}, false, true},
      // Stored forms are compared as they are: 5e9 in the lower form reads as below 2e9.
      {{5000000, 1}, {2000, 2}, false, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.a.value) + "@" + std::to_string(c.a.unit) + " vs " +
                             std::to_string(c.b.value) + "@" + std::to_string(c.b.unit);
    EXPECT_EQ(Helper::IsEqualOrSmaller(c.a.value, c.a.unit, c.b.value, c.b.unit), c.equalOrSmaller) << what;
    EXPECT_EQ(Helper::IsSmaller(c.a.value, c.a.unit, c.b.value, c.b.unit), c.smaller) << what;
  }
}

TEST(HelperCompare, MoneyComparesTheAmounts) {
  struct Case {
    Amount a, b;
    int order;
  };
  const Case cases[] = {
      {{5000000, 1}, {2000, 2}, 1},  // 5e9 against 2e9, whatever the forms
      {{2000, 2}, {5000000, 1}, -1},
      {{1000000, 1}, {1000, 2}, 0},  // one amount in two forms
      {{1e9, 0}, {1000, 2}, 0},
      {{999999, 1}, {1, 2}, 1},      // 999,999,000 is above 1,000,000
      {{1, 0}, {1, 200}, -1},        // a unit gap past the double's range
      {{0, 0}, {0, 3}, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.a.value) + "@" + std::to_string(c.a.unit) + " vs " +
                             std::to_string(c.b.value) + "@" + std::to_string(c.b.unit);
    EXPECT_EQ(Helper::CompareAmounts(c.a.value, c.a.unit, c.b.value, c.b.unit), c.order) << what;
    EXPECT_EQ(Helper::CanAfford(c.a.value, c.a.unit, c.b.value, c.b.unit), c.order >= 0) << what;
  }
  EXPECT_FALSE(Helper::CanAfford(std::nan(""), 3, 1, 0));
}

TEST(HelperCompare, SpendSubtractsTheAmountsWhateverTheirForms) {
  struct Case {
    Amount balance, price;
    bool paid;
    Amount after;
  };
  const Case cases[] = {
      {{5000000, 1}, {2000, 2}, true, {3e6, 1}},   // 5e9 - 2e9
      {{2000, 2}, {5000000, 1}, false, {2000, 2}},  // 2e9 cannot pay 5e9: untouched
      {{1000, 2}, {1000000, 1}, true, {0, 0}},      // the whole balance
      {{1.5, 3}, {500, 0}, true, {1499999.5, 1}},
      {{1000000, 1}, {999.9, 2}, true, {100000, 0}},  // the price one unit up in the upper form
  };
  for (const Case& c : cases) {
    Amount b = c.balance;
    EXPECT_EQ(Helper::Spend(b.value, b.unit, c.price.value, c.price.unit), c.paid) << c.balance.value;
    ExpectAmount(b, c.after, "spend from " + std::to_string(c.balance.value));
  }
}

TEST(HelperCompare, MinusAmountSubtractsTheAmountsWhateverTheirForms) {
  struct Case {
    Amount a, minus, want;
  };
  const Case cases[] = {
      {{1500, 0}, {1, 1}, {500, 0}},        // the stored-form rule would give 0 (unit 0 below unit 1)
      {{5000000, 1}, {2000, 2}, {3e6, 1}},
      {{2000000, 2}, {40, 2}, {1999960, 2}},  // same as MinusValue when the forms agree
      {{5, 0}, {1, 10}, {0, 0}},            // more than there is: 0
      {{1, 7}, {1, 0}, {1e6, 5}},           // more than five units apart: unchanged
  };
  for (const Case& c : cases) {
    Amount r = c.a;
    Helper::MinusAmount(r.value, r.unit, c.minus.value, c.minus.unit);
    ExpectAmount(r, c.want, std::to_string(c.a.value) + " minus " + std::to_string(c.minus.value));
  }
}

TEST(HelperTime, MinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {75, "01:15"},
                        {600, "10:00"}, {3725, "62:05"}, {-75, "0-1:0-15"}};
  for (const Case& c : cases) EXPECT_EQ(Helper::ConvertToTime(c.seconds), c.text) << c.seconds;
}

TEST(HelperTime, HoursMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {{0.0, "00:00:00"},       {59.0, "00:00:59"},       {3600.0, "01:00:00"},
                        {3725.0, "01:02:05"},    {360000.0, "100:00:00"},  {86399.0, "23:59:59"},
                        {9.6, "00:00:10"},       {12.5, "00:00:12"},       {13.5, "00:00:14"},
                        {59.6, "00:01:00"},      {15119.6, "04:12:00"},    {3599.5, "01:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(Helper::ConvertToTime(c.seconds), c.text) << c.seconds;
}

TEST(HelperTime, UtcTexts) {
  engine::ManualWallClock wall(1709820309000);  // 2024-03-07 14:05:09 UTC
  engine::Clock clock(wall);
  EXPECT_EQ(Helper::GetUtcTimeString(clock), "03/07/2024 14:05:09");
  EXPECT_EQ(Helper::GetUtcTimeStringNonHours(clock), "03/07/2024");
  EXPECT_EQ(Helper::GetUtcTime(clock).toUnixMillis(), 1709820309000);
  EXPECT_EQ(Helper::UtcNowToString(engine::DateTime::fromUnixMillis(0)), "01/01/1970 00:00:00");
  EXPECT_EQ(Helper::UtcNowToString(*engine::DateTime::fromParts(2024, 2, 29, 23, 59, 59)), "02/29/2024 23:59:59");
  EXPECT_EQ(Helper::GetDefaultUTCTimeString(), "01/01/2000");
  EXPECT_EQ(Helper::GetDefaultUTCTime(), *engine::DateTime::fromParts(2000, 1, 1));
}

}  // namespace
