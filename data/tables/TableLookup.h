#pragma once
// The shared fall-back rules of the table lookups. Rows are scanned from the
// first and the first match wins.
#include <stdexcept>
#include <string>
#include <vector>

class TableLookup {
 public:
  // The matching row; when none matches, the last row if its key is below the
  // asked key, otherwise the first row. Throws std::out_of_range when empty.
  template <class Row, class Key>
  static const Row& Clamp(const std::vector<Row>& rows, int key, Key keyOf) {
    for (const Row& r : rows)
      if (keyOf(r) == key) return r;
    if (rows.empty()) throw std::out_of_range("clamped lookup on an empty table");
    if (keyOf(rows.back()) < key) return rows.back();
    return rows.front();
  }

  // The matching row, else the last row. Throws std::out_of_range when empty.
  template <class Row, class Key>
  static const Row& Last(const std::vector<Row>& rows, int key, Key keyOf) {
    for (const Row& r : rows)
      if (keyOf(r) == key) return r;
    if (rows.empty()) throw std::out_of_range("last-row lookup on an empty table");
    return rows.back();
  }
};
