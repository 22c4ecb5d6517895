/*
 * Runs the cycle of ad id, show report and claim for each remote address. The open steps live in
 * an in-memory Session guarded by mutex_, while claims, failures and sequence starts go to the
 * database. getAd opens one report, showReward uses it up and may open an offer, and claim closes
 * the offer and briefly lets the next ad id continue the sequence. A call out of that order is
 * refused, and the refusal leaves the session as it was.
 */
#include "server/AdSettlement.h"

#include <fmt/format.h>
#include <sodium.h>

#include "server/ApiRefusal.h"
#include "server/UtcTimeText.h"

namespace server {
namespace {
constexpr int kBadRequest = 400;
constexpr int kConflict = 409;
constexpr int kTooMany = 429;
// The reward panel asks for its next video as soon as the claim is answered;
// an ad id asked for later than this starts a new sequence.
constexpr std::int64_t kContinueSeconds = 5;

// A non-zero setting makes the reward draws repeatable; 0 asks libsodium for a random seed.
std::uint64_t seedFrom(std::uint64_t configured) {
  if (configured != 0) return configured;
  std::uint64_t s = 0;
  randombytes_buf(&s, sizeof s);
  return s;
}
}  // namespace

AdSettlement::AdSettlement(SqliteDatabase& db, const ServerSettings& settings)
    : db_(db), settings_(settings), rng_(seedFrom(settings.randomSeed)) {
  auto g = db_.lock();
  db_.exec(
      "CREATE TABLE IF NOT EXISTS ad_rewards ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " remote_addr TEXT NOT NULL,"
      " user_id TEXT NOT NULL DEFAULT '',"
      " ad_up_id TEXT NOT NULL,"
      " ecpm INTEGER NOT NULL,"
      " deduct_times INTEGER NOT NULL,"
      " species INTEGER NOT NULL,"
      " lottery_ticket INTEGER NOT NULL,"
      " created_at INTEGER NOT NULL)");
  db_.exec("CREATE INDEX IF NOT EXISTS ad_rewards_addr ON ad_rewards(remote_addr, created_at)");
  db_.exec(
      "CREATE TABLE IF NOT EXISTS ad_failures ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " remote_addr TEXT NOT NULL,"
      " game_id TEXT NOT NULL,"
      " created_at INTEGER NOT NULL)");
  db_.exec(
      "CREATE TABLE IF NOT EXISTS ad_sequences ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " remote_addr TEXT NOT NULL,"
      " started_at INTEGER NOT NULL)");
  db_.exec("CREATE INDEX IF NOT EXISTS ad_sequences_addr ON ad_sequences(remote_addr, started_at)");
}

std::int64_t AdSettlement::restrictedUntil(const std::string& addr, std::int64_t now) {
  // Counted from the first claim of the latest sequence and stored, so a
  // restriction survives a restart and further videos do not extend it.
  auto g = db_.lock();
  auto st = db_.prepare("SELECT MAX(started_at) FROM ad_sequences WHERE remote_addr = ?1");
  st.bind(1, addr);
  // MAX over no rows still returns one row holding NULL, so the null test is what detects an
  // address without sequences.
  if (!st.step() || st.columnIsNull(0)) return 0;
  const std::int64_t until = st.columnInt(0) + settings_.adRestrictSeconds;
  // With a start at 1000 and 600 seconds of restriction, 1599 still yields 1600, while 1600 yields
  // 0, meaning unrestricted.
  return until > now ? until : 0;
}

std::string AdSettlement::freshCode() {
  unsigned char raw[12];
  randombytes_buf(raw, sizeof raw);
  // Twelve bytes give 24 hex digits, plus one place for the terminating zero.
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

nlohmann::ordered_json AdSettlement::getAd(const std::string& addr, std::int64_t now) {
  // Read before mutex_ is taken, so the database lock is already released; claim nests the two the
  // other way round, mutex_ first.
  std::int64_t until = restrictedUntil(addr, now);
  std::lock_guard<std::mutex> g(mutex_);
  Session& s = sessions_[addr];
  // Right after a claim the reward panel asks for its next video of the same sequence.
  s.adContinues = now <= s.continuesUntil;
  // The continuation is good for one ad id. After a claim at 1000, a request up to 1005 continues
  // the sequence, but a second one starts under the normal restriction.
  s.continuesUntil = 0;
  if (s.adContinues) until = 0;
  // While restricted the client must not play a video, so no show report is opened.
  s.adOpen = until == 0;
  return {{"SysDate", UtcTimeText::format(now)},
          {"apkCD", until == 0 ? std::string() : UtcTimeText::format(until)},
          {"adUpId", settings_.adUpId},
          {"cdSecond", settings_.adCdSecond}};
}

nlohmann::ordered_json AdSettlement::showReward(const std::string& addr, std::int64_t now, const std::string& adUpId,
                                                const std::string& ranCode, bool /*isClicked*/, std::int64_t ecpm) {
  if (ecpm < 0) throw ApiRefusal(kBadRequest, "广告数据有误");
  const bool restricted = restrictedUntil(addr, now) != 0;
  std::lock_guard<std::mutex> g(mutex_);
  Session& s = sessions_[addr];
  // "" opens a sequence; later reports of the sequence carry a code this server issued to it.
  const bool opensSequence = ranCode.empty();
  // While restricted, a report passes only if it carries a code and its ad id was handed out as a
  // continuation; opening a new sequence is refused either way.
  if (restricted && (opensSequence || !s.adContinues)) throw ApiRefusal(kTooMany, "观看广告过于频繁，请稍后再试");
  if (!s.adOpen) throw ApiRefusal(kConflict, "请先获取广告后再观看");
  if (adUpId != settings_.adUpId) throw ApiRefusal(kBadRequest, "广告信息不匹配，请重新观看");
  // Both the opening code and the newest one are accepted. After answers A, B and C, a report may
  // carry A or C, but no longer B.
  if (!opensSequence && ranCode != s.sequenceCode && ranCode != s.lastCode)
    throw ApiRefusal(kConflict, "广告记录已失效，请重新观看");
  // Cleared only after the checks above, so a refused report does not use up the ad id.
  s.adOpen = false;
  s.adContinues = false;
  const std::string code = freshCode();
  s.lastCode = code;
  if (opensSequence) {
    s.sequenceCode = code;
    s.sequenceClaimed = false;
  }

  std::uniform_real_distribution<double> draw(0.0, 1.0);
  // The draw lies in [0, 1), so a probability of 0 never offers and 1 or more skips the draw. The
  // result replaces any earlier unclaimed offer.
  const bool offer = settings_.rewardProbability >= 1.0 || draw(rng_) < settings_.rewardProbability;
  s.offerOpen = offer;
  s.offerSpecies = offer ? settings_.rewardSpecies : 0;
  s.offerLottery = offer ? settings_.rewardLotteryTicket : 0;

  nlohmann::ordered_json out = {{"ranCode", code}, {"bonusFlag", offer ? 1 : 0}};
  if (offer) {
    out["species"] = s.offerSpecies;
    out["lotteryTicket"] = s.offerLottery;
  }
  out["adCd"] = settings_.rewardAdCd;
  out["moniqi"] = settings_.moniqi;
  return out;
}

void AdSettlement::claim(const std::string& addr, std::int64_t now, const RewardClaim& c, const std::string& userId) {
  std::lock_guard<std::mutex> g(mutex_);
  Session& s = sessions_[addr];
  if (!s.offerOpen) throw ApiRefusal(kConflict, "奖励已领取或已失效");
  // Less than the offer may be claimed: with 10 offered, 7 or 10 pass and 11 is refused.
  if (c.species < 0 || c.lotteryTicket < 0 || c.species > s.offerSpecies || c.lotteryTicket > s.offerLottery)
    throw ApiRefusal(kBadRequest, "领取的奖励数量有误");
  if (c.ecpm < 0) throw ApiRefusal(kBadRequest, "广告数据有误");
  {
    auto dbLock = db_.lock();
    auto st = db_.prepare(
        "INSERT INTO ad_rewards (remote_addr, user_id, ad_up_id, ecpm, deduct_times, species, lottery_ticket, created_at)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    st.bind(1, addr).bind(2, userId).bind(3, c.adUpId).bind(4, c.ecpm).bind(5, std::int64_t{c.deductTimes ? 1 : 0});
    st.bind(6, c.species).bind(7, c.lotteryTicket).bind(8, now);
    st.run();
    // Only the first claim of a sequence writes a start time, which is why later videos do not
    // push the restriction further out.
    if (!s.sequenceClaimed) {
      auto seq = db_.prepare("INSERT INTO ad_sequences (remote_addr, started_at) VALUES (?1, ?2)");
      seq.bind(1, addr).bind(2, now);
      seq.run();
    }
  }
  s.sequenceClaimed = true;
  s.continuesUntil = now + kContinueSeconds;
  s.offerOpen = false;
  s.offerSpecies = 0;
  s.offerLottery = 0;
}

void AdSettlement::recordFailure(const std::string& addr, const std::string& gameId, std::int64_t now) {
  auto g = db_.lock();
  auto st = db_.prepare("INSERT INTO ad_failures (remote_addr, game_id, created_at) VALUES (?1, ?2, ?3)");
  st.bind(1, addr).bind(2, gameId).bind(3, now);
  st.run();
}

std::int64_t AdSettlement::creditedSpecies(const std::string& addr) {
  auto g = db_.lock();
  // COALESCE turns the NULL sum of an address without claims into 0.
  auto st = db_.prepare("SELECT COALESCE(SUM(species), 0) FROM ad_rewards WHERE remote_addr = ?1");
  st.bind(1, addr);
  st.step();
  return st.columnInt(0);
}

}  // namespace server
