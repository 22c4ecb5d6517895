#pragma once
// Big numbers: an amount is a double value with an integer unit counting
// powers of 1,000 (value x 1000^unit). Two normal forms occur: the upper form
// (FixUnit: value at most 1,000,000), in which additions end, and the lower
// form (FixNumber: value at least 1,000,000 while the unit is above 0), in
// which subtractions end. Every operation accepts either form.
//
// IsEqualOrSmaller and IsSmaller compare amounts as stored (units first), so
// two forms of one amount can compare wrongly; every decision about money
// (can the player pay, is a button affordable) uses CanAfford / CompareAmounts,
// which compare the amounts themselves.
//
// The time texts are built in the shared StringFast; a returned view lives
// until the next text is built.
#include <cstdint>
#include <string_view>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

class Helper {
 public:
  static constexpr double kFormLimit = 1000000.0;

  static void FixUnit(double& value, int& unit);
  static void FixNumber(double& value, int& unit);

  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd);
  // Adds valueAdd x times.
  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times);
  // Grows the amount by `percents` per cent, the percentage itself at percent_unit.
  static void AddPercents(double& value, int& unit, double percents, int percent_unit);
  // value - valueMinus in the lower form; never below 0 (a larger unit gives 0 at unit 0).
  // A subtrahend more than five units below the amount leaves it unchanged.
  static void MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                         int& unitOut);

  // As stored: true when (valueBigger, unitBigger) is at least (valueSmaller, unitSmaller).
  static bool IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);
  // As stored: true when (valueBigger, unitBigger) is below (valueSmaller, unitSmaller).
  static bool IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);

  // The amounts themselves, whatever their forms: -1, 0 or 1 as a is below, equal to or above b.
  static int CompareAmounts(double a, int unitA, double b, int unitB);
  static bool CanAfford(double balance, int balanceUnit, double price, int priceUnit) {
    return CompareAmounts(balance, balanceUnit, price, priceUnit) >= 0;
  }
  // Pays price from the balance when it can (the result in the lower form);
  // false and the balance untouched otherwise.
  static bool Spend(double& balance, int& balanceUnit, double price, int priceUnit);
  // MinusValue on the amounts themselves: whatever the two forms, the result
  // is value - valueMinus (0 when that is not above 0), in the lower form.
  static void MinusAmount(double& value, int& unit, double valueMinus, int unitMinus);

  // coins / valueIn, brought to the lower form (the unit may end below 0 for a small quotient).
  static void GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut, int& unitOut);
  static void GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time);
  static void GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange,
                                   double _CoinExchange, int coinExchangeUnit);

  // "mm:ss", minutes not wrapped at 60 (75 -> "01:15", 3725 -> "62:05").
  static std::string_view ConvertToTime(int seconds);
  // "hh:mm:ss", hours not wrapped (3725 -> "01:02:05", 360000 -> "100:00:00").
  static std::string_view ConvertToTime(double seconds);

  static engine::DateTime GetUtcTime(const engine::Clock& clock);
  // "MM/dd/yyyy HH:mm:ss", the saved timestamp form.
  static std::string_view GetUtcTimeString(const engine::Clock& clock);
  // "MM/dd/yyyy".
  static std::string_view GetUtcTimeStringNonHours(const engine::Clock& clock);
  static std::string_view UtcNowToString(engine::DateTime time);
  static std::string_view GetDefaultUTCTimeString() { return "01/01/2000"; }
  static engine::DateTime GetDefaultUTCTime();
};
