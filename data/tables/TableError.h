#pragma once
// A configuration table that cannot be used. The message names the file, the
// row (counted from 1) and the field, so the author can go straight to it.
#include <stdexcept>

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
