/*
 * Keeps typed values in one SQLite table, where each row holds a key, a kind number and the value.
 * The constructor opens the file, switches the journal, creates the table and only then prepares
 * four statements that live as long as the connection. Setters go through Impl::write and getters
 * through Impl::read, which share those statements and reset them after each use. SQLite failures
 * in these calls end in Impl::fail, which throws StorageError. Outside transaction() each write
 * commits by itself; inside it the writes commit or roll back together.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <string>

#include "engine/storage/DataPaths.h"

namespace engine {

namespace {

// These numbers are stored in the kind column, so renumbering them would make existing rows read
// as another kind.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

// Resets a statement on every exit path so the next use starts clean.
struct Reset {
  sqlite3_stmt* stmt;
  ~Reset() {
    // The reset ends the statement's hold on the database; it keeps bound values, so they are
    // cleared separately.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

}  // namespace

// Owns the connection and its statements. Its destructor also cleans up when the constructor
// throws halfway, because impl_ is already built by then.
struct SqliteKeyValueStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::string path;

  ~Impl() {
    // Statements go before the connection they belong to. Finalizing a null one does nothing, so a
    // partly prepared set is fine.
    for (auto* s : {upsert, select, remove, removeAll}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }

  // SQLite's message describes the latest call on the connection, so call this before any other
  // SQLite call. A Reset in the caller runs only during unwinding, after the text is built.
  [[noreturn]] void fail(const std::string& what) const {
    const char* msg = db ? sqlite3_errmsg(db) : "out of memory";
    throw StorageError("store " + path + ": " + what + ": " + msg);
  }

  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(std::string("cannot run ") + sql);
  }

  // The caller owns the result and must finalize it. The persistent flag tells SQLite that the
  // statement will be kept for long.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      fail(std::string("cannot prepare ") + sql);
    return s;
  }

  // The key is parameter 1 in every statement that takes one. The length is passed because a
  // string_view need not end in a zero byte.
  void bindKey(sqlite3_stmt* s, std::string_view key) const {
    if (sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      fail("cannot bind key");
  }

  // bindValue must bind parameter 3 and return SQLite's result code; parameters 1 and 2 are bound
  // here.
  template <class BindValue>
  void write(std::string_view key, Kind kind, BindValue bindValue) {
    Reset r{upsert};
    bindKey(upsert, key);
    if (sqlite3_bind_int(upsert, 2, kind) != SQLITE_OK || bindValue(upsert) != SQLITE_OK) fail("cannot bind value");
    if (sqlite3_step(upsert) != SQLITE_DONE) fail("cannot write key \"" + std::string(key) + "\"");
  }

  // Runs fn(stmt) when the key holds a value of the wanted kind.
  template <class Fn>
  bool read(std::string_view key, Kind kind, Fn fn) const {
    Reset r{select};
    bindKey(select, key);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) fail("cannot read key \"" + std::string(key) + "\"");
    // A value of another kind counts as absent: after setInt("a", 5), getFloat("a", 1) returns 1.
    if (sqlite3_column_int(select, 0) != kind) return false;
    // fn must copy what it needs, since column pointers die when the Reset runs on return.
    fn(select);
    return true;
  }

  // Ignores the kind, so hasKey can be true for a key whose getInt still returns the default.
  bool exists(std::string_view key) const {
    Reset r{select};
    bindKey(select, key);
    const int rc = sqlite3_step(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read key \"" + std::string(key) + "\"");
    return rc == SQLITE_ROW;
  }
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, int busyTimeoutMs)
    : path_(std::move(file)), impl_(std::make_unique<Impl>()) {
  impl_->path = path_.string();
  if (path_.has_parent_path()) DataPaths::ensureDirectory(path_.parent_path());
  // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at once.
  const int rc = sqlite3_open_v2(impl_->path.c_str(), &impl_->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) impl_->fail("cannot open");
  sqlite3_extended_result_codes(impl_->db, 1);
  // Set before the journal switch and the table creation, as both may have to wait for another
  // process's lock.
  sqlite3_busy_timeout(impl_->db, busyTimeoutMs);

  // journal_mode answers with the mode in effect; anything but WAL means the file cannot take it.
  sqlite3_stmt* mode = impl_->prepare("PRAGMA journal_mode=WAL");
  const bool wal = sqlite3_step(mode) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  sqlite3_finalize(mode);
  if (!wal) impl_->fail("cannot switch to the WAL journal");
  impl_->exec("PRAGMA synchronous=NORMAL");
  // The value column has no declared type, so SQLite stores integers, floats and blobs just as
  // they are bound. The table must exist before the statements below can be prepared.
  impl_->exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");

  impl_->upsert = impl_->prepare(
      "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  impl_->select = impl_->prepare("SELECT kind, value FROM kv WHERE key = ?1");
  impl_->remove = impl_->prepare("DELETE FROM kv WHERE key = ?1");
  impl_->removeAll = impl_->prepare("DELETE FROM kv");
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  // Leave a folded file behind; closing must not throw.
  if (impl_ && impl_->db) sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SqliteKeyValueStore::hasKey(std::string_view key) const { return impl_->exists(key); }

int SqliteKeyValueStore::getInt(std::string_view key, int defaultValue) const {
  int out = defaultValue;
  // When read() finds nothing it never calls the lambda, and out keeps the default.
  impl_->read(key, KindInt, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 1); });
  return out;
}

float SqliteKeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  float out = defaultValue;
  impl_->read(key, KindFloat, [&](sqlite3_stmt* s) { out = static_cast<float>(sqlite3_column_double(s, 1)); });
  return out;
}

std::string SqliteKeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::string out(defaultValue);
  impl_->read(key, KindString, [&](sqlite3_stmt* s) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
    const int n = sqlite3_column_bytes(s, 1);
    // SQLite returns a null pointer for a zero-length blob, so a stored empty string comes back
    // empty and not as the default.
    out.assign(text ? text : "", static_cast<size_t>(n));
  });
  return out;
}

void SqliteKeyValueStore::setInt(std::string_view key, int value) {
  impl_->write(key, KindInt, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void SqliteKeyValueStore::setFloat(std::string_view key, float value) {
  impl_->write(key, KindFloat, [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqliteKeyValueStore::setString(std::string_view key, std::string_view value) {
  // As a blob: every byte comes back exactly as written.
  impl_->write(key, KindString, [&](sqlite3_stmt* s) {
    return sqlite3_bind_blob64(s, 3, value.data(), value.size(), SQLITE_TRANSIENT);
  });
}

void SqliteKeyValueStore::deleteKey(std::string_view key) {
  Reset r{impl_->remove};
  impl_->bindKey(impl_->remove, key);
  // Deleting a key that does not exist also ends in SQLITE_DONE and is no error.
  if (sqlite3_step(impl_->remove) != SQLITE_DONE) impl_->fail("cannot delete key \"" + std::string(key) + "\"");
}

void SqliteKeyValueStore::deleteAll() {
  Reset r{impl_->removeAll};
  if (sqlite3_step(impl_->removeAll) != SQLITE_DONE) impl_->fail("cannot delete all keys");
}

void SqliteKeyValueStore::transaction(const std::function<void()>& writes) {
  // A nested one would commit the outer transaction's writes early.
  if (!sqlite3_get_autocommit(impl_->db)) throw StorageError("store " + impl_->path + ": a transaction is already open");
  // IMMEDIATE takes the write lock now, so waiting for another process happens before writes()
  // runs and not in the middle of it. It stands outside the try because a failed BEGIN leaves
  // nothing to roll back.
  impl_->exec("BEGIN IMMEDIATE");
  try {
    writes();
    impl_->exec("COMMIT");
  } catch (...) {
    // After a failed COMMIT SQLite may have rolled back already; a second rollback is harmless.
    sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteKeyValueStore::flush() {
  // TRUNCATE copies the whole journal into the file and cuts the journal to zero length. Inside a
  // transaction() callback SQLite refuses this, so flush() throws there.
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) impl_->fail("cannot checkpoint");
}

}  // namespace engine
