/*
 * Keeps one row per player in the users table and updates it on signup, failed login, good login,
 * password change and real-name entry. Each method takes the database lock first and holds it
 * until it returns, so its statements run as one step against other holders of that lock. Callers
 * pass in the time and the finished hash; nothing here reads a clock or checks a password.
 */
#include "server/AccountStore.h"

#include <fmt/format.h>
#include <sodium.h>

namespace server {

AccountStore::AccountStore(SqliteDatabase& db) : db_(db) {
  auto g = db_.lock();
  db_.exec(
      "CREATE TABLE IF NOT EXISTS users ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " user_id TEXT NOT NULL UNIQUE,"
      " phone TEXT NOT NULL UNIQUE,"
      " password_hash TEXT NOT NULL,"
      " idcard_name TEXT NOT NULL DEFAULT '',"
      " idcard_number TEXT NOT NULL DEFAULT '',"
      " idcard_recorded INTEGER NOT NULL DEFAULT 0,"
      " failed_logins INTEGER NOT NULL DEFAULT 0,"
      " locked_until INTEGER NOT NULL DEFAULT 0,"
      " created_at INTEGER NOT NULL,"
      " last_login_at INTEGER NOT NULL DEFAULT 0,"
      " last_login_addr TEXT NOT NULL DEFAULT '')");
  // Serves lastUserAt, which filters on the address and sorts by login time.
  db_.exec("CREATE INDEX IF NOT EXISTS users_login_addr ON users(last_login_addr, last_login_at)");
}

std::optional<UserRecord> AccountStore::findByPhone(const std::string& phone) {
  auto g = db_.lock();
  auto st = db_.prepare(
      "SELECT user_id, phone, password_hash, idcard_name, idcard_number, idcard_recorded, failed_logins,"
      " locked_until, last_login_at, last_login_addr FROM users WHERE phone = ?1");
  st.bind(1, phone);
  if (!st.step()) return std::nullopt;
  UserRecord u;
  u.userId = st.columnText(0);
  u.phone = st.columnText(1);
  u.passwordHash = st.columnText(2);
  u.idcardName = st.columnText(3);
  u.idcardNumber = st.columnText(4);
  u.idcardRecorded = st.columnInt(5) != 0;
  u.failedLogins = static_cast<int>(st.columnInt(6));
  u.lockedUntil = st.columnInt(7);
  u.lastLoginAt = st.columnInt(8);
  u.lastLoginAddr = st.columnText(9);
  return u;
}

bool AccountStore::create(const std::string& phone, const std::string& passwordHash, std::int64_t now) {
  auto g = db_.lock();
  {
    // The lock stays held from this check to the insert, so no other caller of this store can take
    // the phone in between.
    auto check = db_.prepare("SELECT 1 FROM users WHERE phone = ?1");
    check.bind(1, phone);
    if (check.step()) return false;
  }
  // An opaque id that says nothing about the phone number or the signup order.
  std::string userId;
  for (;;) {
    // randombytes_uniform yields 0 to 899999999, so the id has nine digits, 100000000 to
    // 999999999; a value already in use is drawn again.
    userId = fmt::format("{}", 100000000 + randombytes_uniform(900000000));
    auto taken = db_.prepare("SELECT 1 FROM users WHERE user_id = ?1");
    taken.bind(1, userId);
    if (!taken.step()) break;
  }
  // Columns left out start at their defaults: no failures, no lockout, and last_login_at 0, which
  // stands for never logged in.
  auto st = db_.prepare("INSERT INTO users (user_id, phone, password_hash, created_at) VALUES (?1, ?2, ?3, ?4)");
  st.bind(1, userId).bind(2, phone).bind(3, passwordHash).bind(4, now);
  st.run();
  return true;
}

bool AccountStore::recordFailedLogin(const std::string& phone, std::int64_t now, int maxFailed, int lockoutSeconds) {
  auto g = db_.lock();
  // Both CASE expressions see the row as it was before the update. With maxFailed 5 and
  // failed_logins 4, 4 + 1 reaches 5: the lock is set and the counter returns to 0, so counting
  // starts afresh after the lockout.
  auto st = db_.prepare(
      "UPDATE users SET"
      " locked_until = CASE WHEN failed_logins + 1 >= ?2 THEN ?3 ELSE locked_until END,"
      " failed_logins = CASE WHEN failed_logins + 1 >= ?2 THEN 0 ELSE failed_logins + 1 END"
      " WHERE phone = ?1 RETURNING locked_until");
  st.bind(1, phone).bind(2, static_cast<std::int64_t>(maxFailed)).bind(3, now + lockoutSeconds);
  // Stays false for an unknown phone, since RETURNING then yields no row.
  bool locked = false;
  while (st.step()) locked = st.columnInt(0) == now + lockoutSeconds;
  return locked;
}

void AccountStore::recordLogin(const std::string& phone, const std::string& remoteAddr, std::int64_t now) {
  auto g = db_.lock();
  auto st = db_.prepare(
      "UPDATE users SET failed_logins = 0, locked_until = 0, last_login_at = ?2, last_login_addr = ?3 WHERE phone = ?1");
  st.bind(1, phone).bind(2, now).bind(3, remoteAddr);
  st.run();
}

void AccountStore::updatePassword(const std::string& phone, const std::string& passwordHash) {
  auto g = db_.lock();
  auto st = db_.prepare("UPDATE users SET password_hash = ?2, failed_logins = 0, locked_until = 0 WHERE phone = ?1");
  st.bind(1, phone).bind(2, passwordHash);
  st.run();
}

void AccountStore::setRealName(const std::string& phone, const std::string& name, const std::string& number) {
  auto g = db_.lock();
  auto st = db_.prepare("UPDATE users SET idcard_name = ?2, idcard_number = ?3, idcard_recorded = 1 WHERE phone = ?1");
  st.bind(1, phone).bind(2, name).bind(3, number);
  st.run();
}

std::string AccountStore::lastUserAt(const std::string& remoteAddr) {
  auto g = db_.lock();
  // Accounts that never logged in have last_login_at 0 and are left out.
  auto st = db_.prepare(
      "SELECT user_id FROM users WHERE last_login_addr = ?1 AND last_login_at > 0 ORDER BY last_login_at DESC LIMIT 1");
  st.bind(1, remoteAddr);
  return st.step() ? st.columnText(0) : std::string();
}

}  // namespace server
