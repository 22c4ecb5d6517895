/*
 * Loads one JSON table and wraps each element of its "rows" list in a TableRow. Construction
 * either finishes with the whole list wrapped or throws TableError with the path in front. The
 * fields inside a row are not checked here, but only when a caller reads them.
 */
#include "data/tables/TableFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

TableFile::TableFile(const std::string& directory, const std::string& name) : path_(directory + "/" + name) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) Fail("missing or unreadable file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    doc_ = nlohmann::ordered_json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {  // a number out of range is out_of_range, not parse_error
    Fail(fmt::format("not valid JSON ({})", e.what()));
  }
  if (!doc_.is_object()) Fail("expected an object with \"rows\"");
  auto it = doc_.find("rows");
  if (it == doc_.end()) Fail("field \"rows\": missing");
  if (!it->is_array()) Fail("field \"rows\": expected a list of rows");
  rows_.reserve(it->size());
  // Each row keeps the address of its element. doc_ is not changed after this loop, so those
  // addresses stay valid as long as the TableFile lives.
  for (size_t i = 0; i < it->size(); ++i) rows_.emplace_back(path_, fmt::format("row {}", i + 1), (*it)[i]);
}

void TableFile::RequireRows(const char* why) const {
  if (rows_.empty()) Fail(fmt::format("the table is empty, but {}", why));
}

void TableFile::RequireOneRow() const {
  if (rows_.size() != 1) Fail(fmt::format("expected exactly one row, found {}", rows_.size()));
}

void TableFile::Fail(const std::string& problem) const { throw TableError(fmt::format("{}: {}", path_, problem)); }
