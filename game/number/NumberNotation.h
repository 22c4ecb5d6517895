#pragma once
// How amounts are written: the unit suffixes of the unit table (the game's
// own), or powers of ten ("1.23e15", or "12.3e15" with the exponent a multiple
// of three). The value is the saved setting.
enum class NumberNotation { Letters = 0, Scientific = 1, Engineering = 2 };
