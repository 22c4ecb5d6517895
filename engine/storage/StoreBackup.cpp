/*
 * Checks a store file, then either rotates its backups and adds a fresh one, or sets the file
 * aside and rebuilds it from a backup. atStart() drives this: check() gives the verdict,
 * moveAside() clears the name, and copyDatabase() does the copying in both directions. It replaces
 * and renames files by path, so it must finish before anything opens the store. File errors are
 * mostly collected in error codes, so that one failed step does not stop the rest.
 */
#include "engine/storage/StoreBackup.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <system_error>

#include "engine/log/Logger.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Closes the handle on every return path, also after a failed open, which usually still yields a
// handle that carries the message.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
  std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

// Gives text such as 20240131T235959Z, which has no colons and sorts by time as a file name.
std::string utcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

// The journal files SQLite keeps beside a database; they belong to that file alone.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Errors are ignored; a file that is not there is the usual case.
void removeWithCompanions(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  for (const char* c : kCompanions) fs::remove(withSuffix(p, c), ec);
}

// Copies a database through SQLite's online backup into a new file, then renames it into place.
std::string copyDatabase(const fs::path& from, const fs::path& to) {
  const fs::path tmp = withSuffix(to, ".tmp");
  removeWithCompanions(tmp);
  std::string error;
  {
    // The inner block closes both connections before the file is renamed.
    Connection src, dst;
    if (sqlite3_open_v2(from.c_str(), &src.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return src.error();
    if (sqlite3_open_v2(tmp.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      return dst.error();
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b) return dst.error();
    // -1 copies all pages in one step, so any result but SQLITE_DONE means the copy is incomplete.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) error = fmt::format("backup: {}", sqlite3_errstr(rc));
  }
  if (!error.empty()) {
    removeWithCompanions(tmp);
    return error;
  }
  ::chmod(tmp.c_str(), 0600);
  std::error_code ec;
  // Old journals must go before the new file takes this name, or SQLite could apply them to the
  // wrong database.
  removeWithCompanions(to);
  fs::rename(tmp, to, ec);
  if (ec) {
    removeWithCompanions(tmp);
    return ec.message();
  }
  return {};
}

fs::path moveAside(const fs::path& store, std::chrono::system_clock::time_point now) {
  fs::path target = withSuffix(store, ".damaged-" + utcStamp(now));
  std::error_code ec;
  // The stamp counts whole seconds, so a second damaged file within the same second gets the
  // ending "-2".
  for (int n = 2; fs::exists(target, ec); ++n) target = withSuffix(store, fmt::format(".damaged-{}-{}", utcStamp(now), n));
  fs::rename(store, target, ec);
  if (ec) {
    // Cannot move it (read-only directory?): the copy is the next best keepsake.
    fs::copy_file(store, target, ec);
    fs::remove(store, ec);
  }
  // The journals follow under the new name, which keeps them paired with the damaged file and away
  // from a restored one.
  for (const char* c : kCompanions) {
    if (fs::exists(withSuffix(store, c), ec)) fs::rename(withSuffix(store, c), withSuffix(target, c), ec);
  }
  return target;
}

}  // namespace

fs::path StoreBackup::backupFile(const fs::path& storeFile, int n) { return withSuffix(storeFile, fmt::format(".backup-{}", n)); }

std::string StoreBackup::check(const fs::path& file) {
  Connection c;
  // Without the CREATE flag a missing file is an error and not a new empty database.
  if (sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return c.error();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return c.error();
  std::string verdict;
  // Only the first row is read: it is "ok" for a sound database and otherwise the first problem
  // found.
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    verdict = text ? text : "";
  } else {
    // The message is copied before the finalize below, while it still belongs to the failed step.
    verdict = c.error();
  }
  sqlite3_finalize(s);
  if (verdict == "ok") return {};
  if (verdict.empty()) return "quick_check gave no answer";
  // The check's report spans lines; the log keeps one.
  for (char& ch : verdict)
    if (ch == '\n' || ch == '\r') ch = ' ';
  // 157 characters and three dots make 160.
  if (verdict.size() > 160) verdict = verdict.substr(0, 157) + "...";
  return verdict;
}

StoreBackup::Result StoreBackup::atStart(const fs::path& storeFile, std::chrono::system_clock::time_point now) {
  Result r;
  std::error_code ec;
  if (!fs::exists(storeFile, ec)) return r;
  // SQLite takes an empty file for an empty database; the game never leaves one, a crash or a full disk may.
  r.problem = fs::file_size(storeFile, ec) == 0 ? "the file is empty" : check(storeFile);
  if (r.problem.empty()) {
    r.outcome = Outcome::Kept;
    removeWithCompanions(backupFile(storeFile, kKept));
    // Counts down so that no copy is overwritten: with kKept at 3, -2 moves to -3 first, then -1
    // to -2.
    for (int n = kKept - 1; n >= 1; --n) {
      if (fs::exists(backupFile(storeFile, n), ec)) fs::rename(backupFile(storeFile, n), backupFile(storeFile, n + 1), ec);
    }
    // A failed copy is only logged, and the outcome stays Kept because the store itself is good.
    const std::string error = copyDatabase(storeFile, backupFile(storeFile, 1));
    if (!error.empty()) logWarn("store {}: no backup made this start: {}", storeFile.string(), error);
    return r;
  }
  // Must come before the restore, since copyDatabase() deletes whatever stands at its target.
  r.damagedFile = moveAside(storeFile, now);
  // Tries the newest backup first and goes on to an older one when a backup is missing, fails the
  // check or cannot be copied. The backup used stays in place.
  for (int n = 1; n <= kKept && r.restoredFrom.empty(); ++n) {
    const fs::path b = backupFile(storeFile, n);
    if (!fs::exists(b, ec) || !check(b).empty()) continue;
    if (copyDatabase(b, storeFile).empty()) r.restoredFrom = b;
  }
  if (!r.restoredFrom.empty()) {
    r.outcome = Outcome::Restored;
    logWarn("store {} is damaged ({}): moved to {}, restored the backup {} of {}", storeFile.string(), r.problem,
            r.damagedFile.filename().string(), r.restoredFrom.filename().string(),
            utcStamp(std::chrono::file_clock::to_sys(fs::last_write_time(r.restoredFrom, ec))));
  } else {
    r.outcome = Outcome::Emptied;
    // Clears what may remain under the store's name, so that the next open does not meet old
    // journals.
    removeWithCompanions(storeFile);
    logWarn("store {} is damaged ({}): moved to {}; no good backup, starting with an empty store", storeFile.string(),
            r.problem, r.damagedFile.filename().string());
  }
  return r;
}

}  // namespace engine
