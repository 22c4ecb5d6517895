/*
 * Picks a unit text by row position; with three rows, ids 2, 3 and 50 give the third text.
 */
#include "data/tables/Unit.h"

#include <stdexcept>

const std::string& Unit::GetExtensionWithIndex(int id) const {
  if (rows.empty() || id < 0) throw std::out_of_range("unit text " + std::to_string(id));
  const size_t i = static_cast<size_t>(id) < rows.size() ? static_cast<size_t>(id) : rows.size() - 1;
  return rows[i].Extension;
}
