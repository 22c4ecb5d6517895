#pragma once
// The draw of the bonus and wheel tables: the first row whose running weight
// is at least the draw (so the first row wins one extra value, and a leading
// row of weight 0 can still come up), else a uniformly drawn row.
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"

class WeightedDraw {
 public:
  template <class Row, class Weight>
  static const Row& Pick(const std::vector<Row>& rows, Weight weightOf) {
    engine::Random& random = engine::Engine::current().random();
    int sum = 0;
    for (const Row& r : rows) sum += weightOf(r);
    const int draw = random.range(0, sum);
    int running = 0;
    if (sum > 0)
      for (const Row& r : rows) {
        running += weightOf(r);
        if (draw <= running) return r;
      }
    return RandomRow(rows);
  }

  template <class Row>
  static const Row& RandomRow(const std::vector<Row>& rows) {
    if (rows.empty()) throw std::out_of_range("random row of an empty table");
    return rows[static_cast<size_t>(engine::Engine::current().random().range(0, static_cast<int>(rows.size())))];
  }
};
