/*
 * Does arithmetic on amounts stored as a value and a unit, where each unit step is a factor of
 * 1000, and formats times and dates as text. FixUnit moves large values up to higher units and
 * FixNumber moves small ones down, and most of the arithmetic ends with one of them. The text
 * functions share one StringFast buffer, so a returned view must be used or copied before that
 * buffer is written again.
 */
#include "game/number/Helper.h"

#include <cmath>

#include "data/save/UtcTimeText.h"
#include "game/number/StringFast.h"

namespace {
double Thousandths(int k) { return std::pow(0.001, k); }

void AppendTwoDigits(StringFast& s, unsigned n) {
  s.Append(static_cast<char>('0' + n / 10 % 10)).Append(static_cast<char>('0' + n % 10));
}

void AppendPaddedPart(StringFast& s, double part) {
  // Padded by the number as printed, so 9.6 s reads "10", not "010".
  if (std::nearbyint(part) < 10) s.Append('0');
  s.AppendRounded(part);
}

std::string_view DateText(int64_t unixSeconds, bool withTime) {
  const UtcTimeText::Parts p = UtcTimeText::ToParts(unixSeconds);
  StringFast& s = StringFast::Shared().Clear();
  AppendTwoDigits(s, p.month);
  s.Append('/');
  AppendTwoDigits(s, p.day);
  s.Append('/');
  // Pads the year to four digits, so 45 becomes "0045".
  if (p.year >= 0 && p.year < 1000) s.Append(p.year < 10 ? "000" : p.year < 100 ? "00" : "0");
  s.AppendInt(p.year);
  if (withTime) {
    s.Append(' ');
    AppendTwoDigits(s, p.hour);
    s.Append(':');
    AppendTwoDigits(s, p.minute);
    s.Append(':');
    AppendTwoDigits(s, p.second);
  }
  return s.View();
}

int64_t UnixSeconds(engine::DateTime t) {
  const int64_t ms = t.toUnixMillis();
  // Rounds down for times before 1970 as well: -1 ms gives second -1, where plain division would
  // give 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
}  // namespace

void Helper::FixUnit(double& value, int& unit) {
  // An infinite value would never come below the limit.
  while (value > kFormLimit && std::isfinite(value)) {
    value /= 1000.0;
    ++unit;
  }
}

void Helper::FixNumber(double& value, int& unit) {
  // Stops at unit 0, so a small amount ends there with a value below the limit, and zero at any
  // positive unit becomes zero at unit 0.
  while (value < kFormLimit && unit > 0) {
    value *= 1000.0;
    --unit;
  }
}

// The sum is formed in the larger of the two units: 5 at unit 2 plus 300 at unit 1 is 5 + 0.3, so
// 5.3 at unit 2.
void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) {
  if (unit > unitAdd) {
    value = value + Thousandths(unit - unitAdd) * valueAdd;
  } else {
    value = value * Thousandths(unitAdd - unit) + valueAdd;
    unit = unitAdd;
  }
  FixUnit(value, unit);
}

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
  AddValue(value, unit, valueAdd * times, unitAdd);
}

void Helper::AddPercents(double& value, int& unit, double percents, int percent_unit) {
  // The share is worked out from the old value before the addition: 50 percent of 200 adds 100
  // when percent_unit is 0.
  AddValue(value, unit, value * percents / 100.0, unit + percent_unit);
}

void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                        int& unitOut) {
  // A larger unit on the subtrahend counts as a larger amount, whatever the values, and the result
  // is zero. MinusAmount aligns the units first for callers whose amounts may be in different
  // forms.
  if (unit < unitMinus) {
    valueOut = 0;
    unitOut = 0;
    return;
  }
  const int d = unit - unitMinus;
  // Beyond five units the subtrahend is scaled by 1e-18 or less and is left out. Otherwise 5 at
  // unit 1 minus 200 at unit 0 gives 4.8 at unit 1 before FixNumber.
  double result = d <= 5 ? value - Thousandths(d) * valueMinus : value;
  int resultUnit = unit;
  if (result < 0) {
    result = 0;
    resultUnit = 0;
  }
  FixNumber(result, resultUnit);
  valueOut = result;
  unitOut = resultUnit;
}

bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  // Units decide before values, so both amounts need the same form: 5000 at unit 0 ranks below 1
  // at unit 1.
  if (unitBigger != unitSmaller) return unitBigger > unitSmaller;
  return valueBigger >= valueSmaller;
}

bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitBigger != unitSmaller) return unitBigger < unitSmaller;
  return valueBigger < valueSmaller;
}

int Helper::CompareAmounts(double a, int unitA, double b, int unitB) {
  // Not-a-number never pays for anything.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) ? -1 : 1;
  // Both in the upper form, then the smaller-unit value scaled to the larger unit.
  FixUnit(a, unitA);
  FixUnit(b, unitB);
  if (unitA < unitB) {
    a /= std::pow(1000.0, unitB - unitA);
  } else if (unitB < unitA) {
    // Scaling makes different units comparable: 1500 at unit 1 against 1 at unit 2 is compared as
    // 1.5 against 1.
    b /= std::pow(1000.0, unitA - unitB);
  }
  return a < b ? -1 : a > b ? 1 : 0;
}

bool Helper::Spend(double& balance, int& balanceUnit, double price, int priceUnit) {
  // A refused purchase leaves the balance and its unit unchanged.
  if (!CanAfford(balance, balanceUnit, price, priceUnit)) return false;
  MinusAmount(balance, balanceUnit, price, priceUnit);
  return true;
}

void Helper::MinusAmount(double& value, int& unit, double valueMinus, int unitMinus) {
  // In the upper form a lower-form amount no longer loses to a larger unit ...
  FixUnit(value, unit);
  FixUnit(valueMinus, unitMinus);
  // ... and a subtrahend still one unit up (1e9 against 9.999e8) is brought down to the amount's unit.
  if (unitMinus > unit) {
    valueMinus *= std::pow(1000.0, unitMinus - unit);
    unitMinus = unit;
  }
  // The inputs are passed by value, so the same variables can also receive the result.
  MinusValue(value, unit, valueMinus, unitMinus, value, unit);
}

void Helper::GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut, int& unitOut) {
  valueOut = coins / valueIn;
  // Dividing amounts subtracts their units: 6 at unit 2 over 2 at unit 1 is 3 at unit 1.
  unitOut = unit - unitIn;
  // Ends at unit 0 or below: a quotient with a unit below 0 keeps that unit.
  FixNumber(valueOut, unitOut);
}

void Helper::GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time) {
  coins = coins_earn * time;
  unit = unit_earn;
  FixUnit(coins, unit);
}

void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                  double _CoinExchange, int coinExchangeUnit) {
  coins = exchange * _CoinExchange;
  // Multiplying amounts adds their units: 2 at unit 1 times 3 at unit 2 is 6 at unit 3.
  unit = coinExchangeUnit + unitExchange;
  FixUnit(coins, unit);
}

// Minutes are not folded into hours, so 3725 seconds reads "62:05".
std::string_view Helper::ConvertToTime(int seconds) {
  const int m = seconds / 60;
  const int r = seconds - 60 * m;
  StringFast& s = StringFast::Shared().Clear();
  if (m < 10) s.Append('0');
  s.AppendInt(m).Append(':');
  if (r <= 9) s.Append('0');
  s.AppendInt(r);
  return s.View();
}

std::string_view Helper::ConvertToTime(double seconds) {
  // Whole seconds first: rounding each part on its own turns 59.6 s into "00:00:60".
  seconds = std::nearbyint(seconds);
  // Each part is removed before the next is taken: 3725 leaves 5 seconds, then 2 minutes, then
  // 3600 / 3600 = 1 hour, giving "01:02:05".
  const double r = std::fmod(seconds, 60.0);
  const double m = std::fmod((seconds - r) / 60.0, 60.0);
  const double h = (seconds - r - 60.0 * m) / 3600.0;
  StringFast& s = StringFast::Shared().Clear();
  AppendPaddedPart(s, h);
  s.Append(':');
  AppendPaddedPart(s, m);
  s.Append(':');
  AppendPaddedPart(s, r);
  return s.View();
}

engine::DateTime Helper::GetUtcTime(const engine::Clock& clock) {
  return engine::DateTime::fromUnixMillis(clock.utcNowMillis());
}

std::string_view Helper::GetUtcTimeString(const engine::Clock& clock) {
  return UtcNowToString(GetUtcTime(clock));
}

std::string_view Helper::GetUtcTimeStringNonHours(const engine::Clock& clock) {
  return DateText(UnixSeconds(GetUtcTime(clock)), false);
}

std::string_view Helper::UtcNowToString(engine::DateTime time) { return DateText(UnixSeconds(time), true); }

// Parsed from the default string, so the time and its text form come from one source.
engine::DateTime Helper::GetDefaultUTCTime() { return engine::DateTime::parse(GetDefaultUTCTimeString()); }
