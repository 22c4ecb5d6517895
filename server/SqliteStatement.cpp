/*
 * Owns one prepared SQLite statement from compilation to finalization. Parameters are bound first,
 * then step() or run() executes it, and the column readers apply to the row for which step() last
 * returned true. SQLite errors while preparing, binding or stepping become std::runtime_error with
 * the connection's message.
 */
#include "server/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

namespace server {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  check(rc, "prepare");
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  // Leaves a single owner, so the statement is finalized once.
  other.stmt_ = nullptr;
}

void SqliteStatement::check(int rc, const char* what) const {
  if (rc != SQLITE_OK) throw std::runtime_error(fmt::format("sqlite {} failed: {}", what, sqlite3_errmsg(db_)));
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const std::vector<unsigned char>& blob) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary such as the MAC
  // bound in SmsCodeService::issue may be gone before step().
  check(sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw std::runtime_error(fmt::format("sqlite step failed: {}", sqlite3_errmsg(db_)));
}

void SqliteStatement::run() {
  while (step()) {
  }
}

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  if (!p) return {};
  // The byte count is taken after sqlite3_column_text, which may convert the value, and it
  // preserves embedded zero bytes.
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::vector<unsigned char> SqliteStatement::columnBlob(int column) const {
  const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  // SQLite returns a null pointer for a zero-length blob too, so NULL and empty both give an empty
  // vector.
  if (!p || n <= 0) return {};
  return std::vector<unsigned char>(p, p + n);
}

bool SqliteStatement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace server
