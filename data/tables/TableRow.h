#pragma once
// One row of a table file, read strictly: a field that is missing or of the
// wrong type throws TableError naming the file, the row and the field. There
// are no silent defaults: a table either loads as written or stops the start.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/TableError.h"

class TableRow {
 public:
  TableRow(std::string file, std::string where, const nlohmann::ordered_json& value)
      : file_(std::move(file)), where_(std::move(where)), value_(&value) {}

  int Int(const char* field) const;  // a JSON integer within 32 bits
  float Float(const char* field) const;
  double Double(const char* field) const;
  bool Bool(const char* field) const;
  std::string Text(const char* field) const;
  // The value of the named enumeration member; `names` holds the names by value.
  template <class E, size_t N>
  E Enum(const char* field, const std::array<const char*, N>& names) const {
    return static_cast<E>(EnumIndex(field, names.data(), N));
  }
  // A nested array of rows.
  std::vector<TableRow> Rows(const char* field) const;

  // Throws for a value outside [lo, hi].
  int IntIn(const char* field, int lo, int hi) const;
  float FloatIn(const char* field, float lo, float hi) const;

  [[noreturn]] void Fail(const char* field, const std::string& problem) const;
  const std::string& Where() const { return where_; }
  const nlohmann::ordered_json& Value() const { return *value_; }

 private:
  const nlohmann::ordered_json& Field(const char* field) const;
  int EnumIndex(const char* field, const char* const* names, size_t count) const;

  std::string file_;
  std::string where_;
  const nlohmann::ordered_json* value_;
};
