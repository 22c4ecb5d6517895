#pragma once
// One prepared statement. Values only ever reach SQL through bind().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bindBlob(int index, const std::vector<unsigned char>& blob);

  // True while a row is available; false when done. Throws on errors.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t columnInt(int column) const;
  std::string columnText(int column) const;
  std::vector<unsigned char> columnBlob(int column) const;
  bool columnIsNull(int column) const;

 private:
  void check(int rc, const char* what) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
