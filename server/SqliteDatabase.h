#pragma once
// The server's SQLite connection. One connection shared by the HTTP worker
// threads; callers hold lock() around each unit of work so statements never interleave.
#include <cstdint>
#include <mutex>
#include <string>

#include "server/SqliteStatement.h"

struct sqlite3;

namespace server {

class SqliteDatabase {
 public:
  // path ":memory:" keeps everything in memory (tests, benchmarks).
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }

  // Fixed SQL only (schema, pragmas, transactions); values go through prepare().
  void exec(const char* sql);
  SqliteStatement prepare(std::string_view sql);
  std::int64_t lastInsertId() const;
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace server
