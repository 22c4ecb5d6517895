#pragma once
// The number texts of the game: the integer or decimal form of a value, then
// the unit's suffix from the unit table (unit 1 is the table's row 0, the
// thousands; units past the table use its last row; unit 0 has none). The
// cash form puts "$" first. Texts are built in one reused StringFast and
// returned as a view that lives until the next text is built.
#include <string_view>

#include "data/tables/Unit.h"
#include "game/number/StringFast.h"

class NumberText {
 public:
  explicit NumberText(const Unit& units, StringFast& builder = StringFast::Shared())
      : units_(&units), builder_(&builder) {}

  std::string_view AppendFromUnit(int value, int unit);
  std::string_view AppendFromUnit(float value, int unit);
  std::string_view AppendFromUnit(double value, int unit);
  std::string_view AppendFromUnit(double value, int unit, int decimal_number);
  std::string_view AppendFromCashUnit(double value, int unit);
  std::string_view AppendFromCashUnit(double value, int unit, int decimal_number);

  StringFast& Builder() { return *builder_; }

  // The game's texts: the loaded unit table (none before the tables load) and the shared builder.
  static NumberText ForGame();

 private:
  std::string_view WithSuffix(int unit);

  const Unit* units_;
  StringFast* builder_;
};
