/*
 * Creates six-digit codes per phone and code type and later checks them against a keyed MAC, the
 * only form in which the sms_codes table holds them. Issuing applies two rate limits and stores
 * the row under the database lock, then remembers the code in memory and writes it out through the
 * log and outbox. Checking recomputes the MAC and compares it with the rows still live.
 * outboxMutex_ guards both the in-memory map and the outbox file, and is not held together with
 * the database lock.
 */
#include "server/SmsCodeService.h"

#include <fmt/format.h>
#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "server/ApiRefusal.h"
#include "server/UtcTimeText.h"

namespace server {
namespace {
constexpr int kTooMany = 429;
constexpr int kBadCode = 400;
}  // namespace

SmsCodeService::SmsCodeService(SqliteDatabase& db, const ServerKey& key, const ServerSettings& settings,
                               ServerLog& log, std::filesystem::path outbox)
    : db_(db), key_(key), settings_(settings), log_(log), outbox_(std::move(outbox)) {
  auto g = db_.lock();
  db_.exec(
      "CREATE TABLE IF NOT EXISTS sms_codes ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " phone TEXT NOT NULL,"
      " code_type TEXT NOT NULL,"
      " code_mac BLOB NOT NULL,"
      " created_at INTEGER NOT NULL,"
      " expires_at INTEGER NOT NULL,"
      " used INTEGER NOT NULL DEFAULT 0,"
      " wrong_attempts INTEGER NOT NULL DEFAULT 0)");
  // Serves the rate-limit query in issue(), which filters on phone and a range of created_at.
  db_.exec("CREATE INDEX IF NOT EXISTS sms_codes_phone ON sms_codes(phone, created_at)");
}

std::vector<unsigned char> SmsCodeService::codeMac(const std::string& phone, const std::string& codeType,
                                                   const std::string& code) const {
  // The newlines keep the fields apart: without them phone "1" with type "23" and phone "12" with
  // type "3" would give the same text.
  return key_.mac(fmt::format("sms\n{}\n{}\n{}", phone, codeType, code));
}

void SmsCodeService::issue(const std::string& phone, const std::string& codeType, std::int64_t now) {
  // Uniform over 0 to 999999 and padded with zeros, so 42 becomes "000042".
  const std::string code = fmt::format("{:06}", randombytes_uniform(1000000));
  {
    // Held from the count to the insert, so two simultaneous requests for one phone cannot both
    // pass on the same count.
    auto g = db_.lock();
    auto last = db_.prepare("SELECT MAX(created_at), COUNT(*) FROM sms_codes WHERE phone = ?1 AND created_at > ?2");
    last.bind(1, phone).bind(2, now - 3600);
    last.step();
    // With no row in the last hour MAX is NULL and columnInt reads 0, so this flag keeps the
    // cooldown test from using a false time.
    const bool any = !last.columnIsNull(0);
    const std::int64_t newest = last.columnInt(0);
    const std::int64_t inHour = last.columnInt(1);
    // With a cooldown of 60 and the newest code 45 seconds old, the request is refused and the
    // message says 15 seconds.
    if (any && now - newest < settings_.smsCooldownSeconds)
      throw ApiRefusal(kTooMany, fmt::format("获取验证码过于频繁，请{}秒后再试", settings_.smsCooldownSeconds - (now - newest)));
    if (inHour >= settings_.smsMaxPerHour) throw ApiRefusal(kTooMany, "获取验证码次数过多，请一小时后再试");
    auto st = db_.prepare(
        "INSERT INTO sms_codes (phone, code_type, code_mac, created_at, expires_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    st.bind(1, phone).bind(2, codeType).bindBlob(3, codeMac(phone, codeType, code)).bind(4, now);
    st.bind(5, now + settings_.smsValidSeconds);
    st.run();
  }
  {
    std::lock_guard<std::mutex> g(outboxMutex_);
    lastDelivered_[phone] = code;
  }
  deliver(fmt::format("{} SMS to {} [{}]: code {} (valid {} s)", UtcTimeText::format(now), phone, codeType, code,
                      settings_.smsValidSeconds));
}

std::string SmsCodeService::lastDelivered(const std::string& phone) const {
  std::lock_guard<std::mutex> g(outboxMutex_);
  auto it = lastDelivered_.find(phone);
  return it == lastDelivered_.end() ? std::string() : it->second;
}

void SmsCodeService::consume(const std::string& phone, const std::string& codeType, const std::string& code,
                             std::int64_t now) {
  const auto mac = codeMac(phone, codeType, code);
  auto g = db_.lock();
  auto live = db_.prepare(
      "SELECT id, code_mac FROM sms_codes WHERE phone = ?1 AND code_type = ?2 AND used = 0 AND expires_at > ?3");
  live.bind(1, phone).bind(2, codeType).bind(3, now);
  bool anyLive = false;
  while (live.step()) {
    anyLive = true;
    const auto stored = live.columnBlob(1);
    // sodium_memcmp compares in constant time but needs equal lengths, hence the size test first.
    if (stored.size() == mac.size() && sodium_memcmp(stored.data(), mac.data(), mac.size()) == 0) {
      auto use = db_.prepare("UPDATE sms_codes SET used = 1 WHERE id = ?1");
      use.bind(1, live.columnInt(0));
      use.run();
      return;
    }
  }
  if (!anyLive) throw ApiRefusal(kBadCode, "验证码已失效，请重新获取");
  // Too many wrong guesses burn every live code of this phone and type.
  auto miss = db_.prepare(
      "UPDATE sms_codes SET wrong_attempts = wrong_attempts + 1,"
      " used = CASE WHEN wrong_attempts + 1 >= ?4 THEN 1 ELSE used END"
      " WHERE phone = ?1 AND code_type = ?2 AND used = 0 AND expires_at > ?3");
  // SQLite evaluates the SET expressions on the old row, which is why the statement repeats the +
  // 1: with a limit of 5, a row at 4 goes to 5 and is marked used.
  miss.bind(1, phone).bind(2, codeType).bind(3, now).bind(4, static_cast<std::int64_t>(settings_.smsMaxWrongAttempts));
  miss.run();
  throw ApiRefusal(kBadCode, "验证码错误");
}

// Takes outboxMutex_ itself, so a caller must not hold it. An outbox that cannot be opened only
// logs a warning, and issue() still succeeds.
void SmsCodeService::deliver(const std::string& line) {
  // The one place a code is written out: this is how a local tester receives it.
  log_.info(line);
  if (outbox_.empty()) return;
  std::lock_guard<std::mutex> g(outboxMutex_);
  // Owner-only: the outbox holds live codes.
  const int fd = ::open(outbox_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!f) {
    // A successful fdopen hands the descriptor to the stream, which fclose then closes; after a
    // failed one it must be closed here.
    if (fd >= 0) ::close(fd);
    log_.warn(fmt::format("cannot append to the SMS outbox {}", outbox_.string()));
    return;
  }
  fmt::print(f, "{}\n", line);
  std::fclose(f);
}

}  // namespace server
