#include <gtest/gtest.h>

#include <string>

#include "game/number/CachedAmountText.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"

namespace {

Unit ThreeUnits() {
  Unit u;
  u.rows = {{1, "K"}, {2, "M"}, {3, "B"}};
  return u;
}

class NumberTextTest : public ::testing::Test {
 protected:
  Unit units_ = ThreeUnits();
  StringFast builder_;
  NumberText text_{units_, builder_, NumberNotation::Letters};
};

TEST_F(NumberTextTest, IntegerForms) {
  struct Case {
    double value;
    int unit;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0"},       {1234.5, 0, "1234"},  // a tie goes to the even integer
      {1235.5, 0, "1236"}, {2.5, 0, "2"},     {3.5, 0, "4"},     {0.4, 0, "0"},
      {999999.7, 0, "1000000"}, {-12.5, 0, "-12"}, {12, 2, "12M"},  // unit 2 is row 1
      {7, 1, "7K"},      {7, 3, "7B"},       {7, 9, "7B"},      // past the table: its last row
      {7, -1, "7"},      {1180591620717411303424.0, 0, "1180591620717411303424"},  // 2^70, past 64 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_.AppendFromUnit(c.value, c.unit), c.text) << c.value;
    EXPECT_EQ(text_.AppendFromUnit(static_cast<float>(c.value), c.unit), c.text) << c.value << " as float";
    EXPECT_EQ(text_.AppendFromCashUnit(c.value, c.unit), std::string("$") + c.text) << c.value;
  }
}

TEST_F(NumberTextTest, IntegerArgument) {
  EXPECT_EQ(text_.AppendFromUnit(0, 0), "0");
  EXPECT_EQ(text_.AppendFromUnit(-305, 1), "-305K");
  EXPECT_EQ(text_.AppendFromUnit(-2147483647 - 1, 0), "-2147483648");
}

TEST_F(NumberTextTest, DecimalForms) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {12.5, 2, "12.5"},       {0.25, 1, "0.2"},       {0.35, 1, "0.4"},     // ties to even after scaling
      {0.5, 2, "0.5"},         {12.0, 2, "12"},        {0, 2, "0"},
      {0.05, 2, "0.05"},       {0.001, 2, "0"},        {3.14159, 2, "3.14"},
      {1.999, 2, "2"},         {123456.78, 2, "123456.8"},  // one place left below 1,000,000 x 10
      {1234567.89, 2, "1234568"},  {-1.25, 2, "-1.25"},     {42.42, 0, "42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_.AppendFromUnit(c.value, 0, c.decimals), c.text) << c.value << " with " << c.decimals;
    EXPECT_EQ(text_.AppendFromCashUnit(c.value, 2, c.decimals), std::string("$") + c.text + "M") << c.value;
  }
}

TEST_F(NumberTextTest, EmptyUnitTableWritesNoSuffix) {
  Unit none;
  NumberText bare(none, builder_);
  EXPECT_EQ(bare.AppendFromCashUnit(3.0, 2), "$3");
}

TEST_F(NumberTextTest, BuilderIsReusedOnceWarm) {
  text_.AppendFromCashUnit(123456789.0, 9, 2);  // the longest text below
  const char* storage = builder_.Data();
  const std::size_t capacity = builder_.Capacity();
  for (int i = 0; i < 1000; ++i) {
    text_.AppendFromCashUnit(i * 1.37, i % 5, 2);
    text_.AppendFromUnit(i, 1);
    Helper::ConvertToTime(i * 61);
  }
  EXPECT_EQ(builder_.Data(), storage);
  EXPECT_EQ(builder_.Capacity(), capacity);
  EXPECT_EQ(capacity, StringFast::kInitialCapacity) << "a short text should fit the first storage";
}

TEST_F(NumberTextTest, CachedCounterTextRebuildsOnWholeNumberOrUnitChange) {
  CachedAmountText coins;
  EXPECT_EQ(coins.Get(text_, 0, 0), "$0");  // the first request builds even for the starting amount
  EXPECT_EQ(coins.Get(text_, 12.2, 1), "$12K");
  // Same whole number and unit: the cached text, although it would now round to 13.
  EXPECT_EQ(coins.Get(text_, 12.9, 1), "$12K");
  EXPECT_EQ(coins._Update, 12.2);
  EXPECT_EQ(coins.Get(text_, 13.1, 1), "$13K");
  EXPECT_EQ(coins.Get(text_, 13.1, 2), "$13M");
  // The cached text is its own copy: the shared builder moving on leaves it intact.
  const std::string_view kept = coins.Get(text_, 13.1, 2);
  text_.AppendFromUnit(99.0, 0);
  EXPECT_EQ(kept, "$13M");
}

TEST_F(NumberTextTest, EveryNotationOnTheUnitRange) {
  struct Case {
    double value;
    int unit;
    const char* letters;
    const char* scientific;
    const char* engineering;
  };
  // Unit 0, unit 1, the table's last unit (3), past it, far past it; below 1,000 stays plain.
  const Case cases[] = {
      {0, 0, "0", "0", "0"},
      {999.4, 0, "999", "999", "999"},
      {1000, 0, "1000", "1e3", "1e3"},
      {123456, 0, "123456", "1.23e5", "123e3"},
      {1.5, 1, "2K", "1.5e3", "1.5e3"},  // the letters' integer form rounds half to even
      {999.9, 1, "1000K", "1e6", "1e6"},  // rounding carries into the exponent
      {12.3, 3, "12B", "1.23e10", "12.3e9"},
      {456.7, 3, "457B", "4.57e11", "457e9"},
      {7, 9, "7B", "7e27", "7e27"},
      {2500000, 2, "2500000M", "2.5e12", "2.5e12"},  // the lower form
      {1.234, 680, "1B", "1.23e2040", "1.23e2040"},
      {0.5, 1, "0K", "0K", "0K"},  // below 1,000 in unit 1: the plain form too
      {-12, 2, "-12M", "-12M", "-12M"},  // never shown by the game; keeps the plain form
  };
  for (const Case& c : cases) {
    const std::pair<NumberNotation, const char*> expected[] = {{NumberNotation::Letters, c.letters},
                                                               {NumberNotation::Scientific, c.scientific},
                                                               {NumberNotation::Engineering, c.engineering}};
    for (const auto& [notation, want] : expected) {
      NumberText text(units_, builder_, notation);
      const std::string_view cash = text.AppendFromCashUnit(c.value, c.unit);
      EXPECT_EQ(cash, std::string("$") + want) << c.value << " unit " << c.unit << " notation " << int(notation);
      EXPECT_EQ(text.AppendFromUnit(c.value, c.unit), want) << c.value << " unit " << c.unit;
    }
  }
  // The decimal forms keep three significant digits in the power notations.
  NumberText scientific(units_, builder_, NumberNotation::Scientific);
  EXPECT_EQ(scientific.AppendFromCashUnit(12.3456, 2, 2), "$1.23e7");
  EXPECT_EQ(scientific.AppendFromUnit(12.5, 0, 2), "12.5");
  EXPECT_EQ(scientific.AppendFromUnit(305, 1), "3.05e5");
}

TEST_F(NumberTextTest, CachedCounterTextRebuildsOnNotationChange) {
  CachedAmountText coins;
  EXPECT_EQ(coins.Get(text_, 12.2, 1), "$12K");
  NumberText engineering(units_, builder_, NumberNotation::Engineering);
  EXPECT_EQ(coins.Get(engineering, 12.2, 1), "$12.2e3");
  EXPECT_EQ(coins.Get(text_, 12.2, 1), "$12K");
}

}  // namespace
