#pragma once
// The number texts of the game: the integer or decimal form of a value, then
// the unit's suffix from the unit table (unit 1 is the table's row 0, the
// thousands; units past the table use its last row; unit 0 has none). The
// cash form puts "$" first. Texts are built in one reused StringFast and
// returned as a view that lives until the next text is built.
//
// In the scientific and engineering notations an amount of 1,000 or more is
// written with three significant digits and a power of ten instead (the cash
// form keeps its "$"); smaller amounts keep the plain form.
#include <string_view>

#include "data/tables/Unit.h"
#include "game/number/NumberNotation.h"
#include "game/number/StringFast.h"

class NumberText {
 public:
  explicit NumberText(const Unit& units, StringFast& builder = StringFast::Shared(),
                      NumberNotation notation = GameNotation())
      : units_(&units), builder_(&builder), notation_(notation) {}

  std::string_view AppendFromUnit(int value, int unit);
  std::string_view AppendFromUnit(float value, int unit);
  std::string_view AppendFromUnit(double value, int unit);
  std::string_view AppendFromUnit(double value, int unit, int decimal_number);
  std::string_view AppendFromCashUnit(double value, int unit);
  std::string_view AppendFromCashUnit(double value, int unit, int decimal_number);

  StringFast& Builder() { return *builder_; }
  NumberNotation Notation() const { return notation_; }

  // The player's choice, used by every text made without one (main thread only).
  static NumberNotation GameNotation() { return game_notation_; }
  static void SetGameNotation(NumberNotation n) { game_notation_ = n; }

  // The game's texts: the loaded unit table (none before the tables load) and the shared builder.
  static NumberText ForGame();

 private:
  std::string_view WithSuffix(int unit);
  // Writes value x 1000^unit as a power of ten when the notation asks for it; false otherwise.
  bool AppendPower(double value, int unit);

  const Unit* units_;
  StringFast* builder_;
  NumberNotation notation_;
  static inline NumberNotation game_notation_ = NumberNotation::Letters;
};
