/*
 * Turns JSON fields into typed values and rejects what does not fit. The typed readers get the
 * value from Field, check its JSON type and then its range; the enumeration and bounded readers
 * build on them. Problems with a field end in Fail, which adds file, row and field name.
 */
#include "data/tables/TableRow.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>

namespace {
// Text longer than 40 bytes is cut to 37 plus three dots, so a large nested value cannot flood the
// message.
std::string Describe(const nlohmann::ordered_json& v) {
  std::string text = v.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return fmt::format("{} {}", v.type_name(), text);
}
}  // namespace

void TableRow::Fail(const char* field, const std::string& problem) const {
  throw TableError(fmt::format("{}: {}: field \"{}\": {}", file_, where_, field, problem));
}

const nlohmann::ordered_json& TableRow::Field(const char* field) const {
  // The row's own type is checked here and not on construction, so a row that is not an object is
  // reported at its first field read.
  if (!value_->is_object()) throw TableError(fmt::format("{}: {}: expected an object, got {}", file_, where_, Describe(*value_)));
  auto it = value_->find(field);
  if (it == value_->end()) Fail(field, "missing");
  return *it;
}

int TableRow::Int(const char* field) const {
  const auto& v = Field(field);
  if (v.is_number_integer()) {
    const long long n = v.get<long long>();
    // A value above the signed 64-bit range turns negative in n, so it is tested in its unsigned
    // type first: 18446744073709551615 would otherwise arrive as -1 and pass.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      Fail(field, "integer out of range");
    if (n < INT_MIN || n > INT_MAX) Fail(field, "integer out of range");
    return static_cast<int>(n);
  }
  Fail(field, "expected an integer, got " + Describe(v));
}

double TableRow::Double(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_number()) Fail(field, "expected a number, got " + Describe(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(field, "expected a finite number");
  return d;
}

float TableRow::Float(const char* field) const {
  const double d = Double(field);
  // Tested before the cast, because converting a double beyond the float range is undefined. The
  // limit lies a little below the largest float, about 3.4e38.
  if (std::fabs(d) > 3.0e38) Fail(field, "number too large for single precision");
  return static_cast<float>(d);
}

bool TableRow::Bool(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_boolean()) Fail(field, "expected true or false, got " + Describe(v));
  return v.get<bool>();
}

std::string TableRow::Text(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_string()) Fail(field, "expected a text, got " + Describe(v));
  return v.get<std::string>();
}

// The result is the position in names, so their order must follow the enumeration's values from 0.
// The comparison is exact, including case.
int TableRow::EnumIndex(const char* field, const char* const* names, size_t count) const {
  const std::string name = Text(field);
  for (size_t i = 0; i < count; ++i)
    if (name == names[i]) return static_cast<int>(i);
  std::string known;
  for (size_t i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
  Fail(field, fmt::format("unknown name \"{}\" (one of {})", name, known));
}

std::vector<TableRow> TableRow::Rows(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_array()) Fail(field, "expected a list of rows, got " + Describe(v));
  std::vector<TableRow> rows;
  rows.reserve(v.size());
  // The location grows with each nesting: the second element of field "drops" in "row 3" becomes
  // "row 3, drops row 2".
  for (size_t i = 0; i < v.size(); ++i)
    rows.emplace_back(file_, fmt::format("{}, {} row {}", where_, field, i + 1), v[i]);
  return rows;
}

int TableRow::IntIn(const char* field, int lo, int hi) const {
  const int v = Int(field);
  if (v < lo || v > hi) Fail(field, fmt::format("{} is outside {} to {}", v, lo, hi));
  return v;
}

float TableRow::FloatIn(const char* field, float lo, float hi) const {
  const float v = Float(field);
  if (v < lo || v > hi) Fail(field, fmt::format("{} is outside {} to {}", v, lo, hi));
  return v;
}
