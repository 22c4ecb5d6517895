#pragma once
// One table file: {"rows": [ {...}, ... ]}, rows in lookup order.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/tables/TableRow.h"

class TableFile {
 public:
  // Reads and parses directory/name; a missing or malformed file throws TableError.
  TableFile(const std::string& directory, const std::string& name);
  TableFile(const TableFile&) = delete;  // rows point into the parsed document
  TableFile& operator=(const TableFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::vector<TableRow>& Rows() const { return rows_; }
  // For tables looked up with a rule that needs a row to fall back on.
  void RequireRows(const char* why) const;
  void RequireOneRow() const;
  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  std::string path_;
  nlohmann::ordered_json doc_;
  std::vector<TableRow> rows_;
};
