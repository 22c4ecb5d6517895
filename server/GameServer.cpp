/*
 * Answers the game's POST requests: it owns the database, the key, the services and the listener,
 * and maps each known path to a handler method. A request goes from handle, which checks path and
 * method, to dispatch, which applies a test switch or waits for a handler slot, parses the body
 * and wraps the handler's data in an object with "code". Handlers decline by throwing ApiRefusal,
 * normally sent with HTTP 200 and the reason in the body. Handlers can run in parallel, so
 * switches_ and the slot counter each have their own mutex.
 */
#include "server/GameServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/AccountStore.h"
#include "server/AdSettlement.h"
#include "server/HttpListener.h"
#include "server/ApiRefusal.h"
#include "server/IdentityRules.h"
#include "server/PasswordHasher.h"
#include "server/PrivateFiles.h"
#include "server/RequestFields.h"
#include "server/ServerKey.h"
#include "server/ServerPaths.h"
#include "server/SmsCodeService.h"
#include "server/SqliteDatabase.h"

namespace server {
namespace {

using RF = RequestFields;
using ojson = nlohmann::ordered_json;

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kLogoutPassive = 7777;

// Both texts must match the request's codeType exactly. They are also the purpose given to issue
// and consume, so each flow has to use the same constant at both ends.
constexpr const char* kRegisteration = "REGISTERATION";
constexpr const char* kResetPassword = "RESET_PASSWORD";

std::string answerText(int code, const std::string& exp) {
  return ojson{{"code", code}, {"exp", exp}}.dump();
}

// Texts for failures found before a handler runs.
std::string transportRefusal(int status) {
  switch (status) {
    case 400: return "请求格式错误";
    case 404: return "接口不存在";
    case 405: return "请使用 POST 请求";
    case 408: return "请求超时";
    case 413: return "请求内容过大";
    case 414: return "请求地址过长";
    case 429:
    case 503: return "连接过多，请稍后再试";
    case 431: return "请求头过大";
    default: return "服务器内部错误";
  }
}

}  // namespace

GameServer::GameServer(ServerSettings settings, std::shared_ptr<const ServerClock> clock, std::filesystem::path dataDir)
    : settings_(std::move(settings)), clock_(std::move(clock)), dataDir_(std::move(dataDir)) {
  // Checked here because dispatch reads the clock for each handled request without testing the
  // pointer.
  if (!clock_) throw std::invalid_argument("GameServer needs a clock");
  // A working copy that setTestSwitch edits; settings_ itself keeps the configured switches.
  switches_ = settings_.testSwitches;
  // Without a data directory, database and key are created in memory, and outboxPath and
  // databasePath return empty paths.
  if (dataDir_.empty()) {
    db_ = std::make_unique<SqliteDatabase>(":memory:");
    key_ = std::make_unique<ServerKey>();
  } else {
    // Warnings are collected first because the log file can be opened only once its directory has
    // been dealt with.
    std::vector<std::string> warnings{PrivateFiles::ensureDirectory(dataDir_)};
    log_.openFile(dataDir_ / "server.log");
    // SQLite gives the journal files the database file's mode: make that owner-only first.
    const auto dbFile = dataDir_ / "server.db";
    warnings.push_back(PrivateFiles::ensureFile(dbFile));
    for (const char* companion : {"-wal", "-shm"}) warnings.push_back(PrivateFiles::tighten(dbFile.string() + companion));
    // Done before loadOrCreate further down reads or creates the key.
    warnings.push_back(PrivateFiles::tighten(dataDir_ / "server.key"));
    warnings.push_back(PrivateFiles::tighten(outboxPath()));
    for (const auto& w : warnings)
      if (!w.empty()) log_.warn(w);
    db_ = std::make_unique<SqliteDatabase>(dbFile.string());
    key_ = std::make_unique<ServerKey>(ServerKey::loadOrCreate(dataDir_ / "server.key"));
  }
  // The services keep using the objects made above, so the database and key have to exist before
  // this point.
  hasher_ = std::make_unique<PasswordHasher>(settings_.argon2OpsLimit, settings_.argon2MemLimitBytes);
  accounts_ = std::make_unique<AccountStore>(*db_);
  sms_ = std::make_unique<SmsCodeService>(*db_, *key_, settings_, log_, outboxPath());
  ads_ = std::make_unique<AdSettlement>(*db_, settings_);
  // Weak hashing settings only produce a warning; the server still starts with them.
  if (settings_.argon2MemLimitBytes < 19ull * 1024 * 1024 || settings_.argon2OpsLimit < 2)
    log_.warn("password hashing is below 19 MiB / 2 passes: fit for tests only");
}

// Stopping here ends the listener while the services its callbacks use still exist.
GameServer::~GameServer() { stop(); }

std::filesystem::path GameServer::outboxPath() const {
  return dataDir_.empty() ? std::filesystem::path() : dataDir_ / settings_.smsOutboxFile;
}

std::filesystem::path GameServer::databasePath() const {
  return dataDir_.empty() ? std::filesystem::path() : dataDir_ / "server.db";
}

void GameServer::setTestSwitch(const std::string& path, std::optional<TestSwitchMode> mode) {
  if (!ServerPaths::isKnown(path)) throw std::invalid_argument(fmt::format("no such path {}", path));
  // Guards against dispatch reading the map on another thread. No mode removes the switch, and a
  // request that has already copied its switch keeps it.
  std::lock_guard<std::mutex> g(switchMutex_);
  if (mode) switches_[path] = *mode;
  else switches_.erase(path);
}

std::string GameServer::lastSmsCode(const std::string& phone) const { return sms_->lastDelivered(phone); }

std::int64_t GameServer::creditedSpecies(const std::string& remoteAddr) { return ads_->creditedSpecies(remoteAddr); }

bool GameServer::isLoopback(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr a{};
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string h(host);
  if (inet_pton(AF_INET, h.c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

// Also handed to the listener for requests that never reach handle. The body's code repeats the
// HTTP status.
HttpAnswer GameServer::refusal(int status) {
  HttpAnswer a;
  a.status = status;
  a.body = answerText(status, transportRefusal(status));
  // After a request that could not be read the rest of the stream cannot be trusted.
  a.close = true;
  return a;
}

int GameServer::start(int port) {
  if (http_) throw std::runtime_error("server already started");
  if (port < 0 || port > 65535) throw std::runtime_error(fmt::format("invalid port {}", port));
  // An address beyond this machine needs the explicit setting; otherwise startup ends before
  // anything is bound.
  if (!isLoopback(settings_.bind) && !settings_.allowNonLoopback)
    throw std::runtime_error(fmt::format("refusing to bind {}: not a loopback address", settings_.bind));

  // Filled before the listener starts, because handle reads the map without a lock.
  routes_ = {
      {std::string(ServerPaths::kUpdateVersion), &GameServer::versionCheck},
      {std::string(ServerPaths::kLogin), &GameServer::login},
      {std::string(ServerPaths::kSendSms), &GameServer::sendSms},
      {std::string(ServerPaths::kRegister), &GameServer::registerUser},
      {std::string(ServerPaths::kUpdatePassword), &GameServer::updatePassword},
      {std::string(ServerPaths::kRealName), &GameServer::realName},
      {std::string(ServerPaths::kEnterGame), &GameServer::enterGame},
      {std::string(ServerPaths::kGetAd), &GameServer::getAd},
      {std::string(ServerPaths::kShowReward), &GameServer::showReward},
      {std::string(ServerPaths::kGetReward), &GameServer::getReward},
      {std::string(ServerPaths::kRecordAdFailure), &GameServer::recordAdFailure},
  };

  HttpListener::Limits limits;
  limits.requestDeadline = std::chrono::seconds(settings_.readTimeoutSeconds);
  limits.keepAliveIdle = std::chrono::seconds(settings_.keepAliveTimeoutSeconds);
  limits.writeTimeout = std::chrono::seconds(settings_.writeTimeoutSeconds);
  limits.maxConnections = settings_.maxConnections;
  limits.maxConnectionsPerAddress = settings_.maxConnectionsPerAddress;
  limits.maxRequestsPerConnection = settings_.keepAliveMaxRequests;
  limits.request.maxBody = static_cast<std::size_t>(settings_.payloadMaxBytes);
  auto http = std::make_unique<HttpListener>(
      limits, [this](const HttpMessage& m, const std::string& addr) { return handle(m, addr); }, &GameServer::refusal,
      [this](const std::string& text) { log_.warn(text); });
  // Port 0 passes the range check, so the value bind returns is kept and reported instead of the
  // argument.
  port_ = http->bind(settings_.bind, port);
  {
    std::lock_guard<std::mutex> g(holdMutex_);
    // Needed for a start after a stop: left true, it would make takeHandlerSlot turn every handler
    // request away.
    stopping_ = false;
  }
  http->start();
  // Set only once bind and start have succeeded. If either throws, the local pointer drops the
  // listener and start can be called again.
  http_ = std::move(http);
  log_.info(fmt::format("listening on http://{}:{}", settings_.bind, port_));
  return port_;
}

void GameServer::stop() {
  if (!http_) return;
  {
    std::lock_guard<std::mutex> g(holdMutex_);
    // Set and announced before the listener is stopped, so that held requests and those waiting
    // for a slot wake up at once instead of delaying the shutdown.
    stopping_ = true;
  }
  holdCv_.notify_all();
  http_->stop();
  http_.reset();
  log_.info("stopped");
}

bool GameServer::holdWithoutAnswer() {
  std::unique_lock<std::mutex> g(holdMutex_);
  // Ends early with true when the server stops, or with false after the full hold time. The caller
  // sends the same 504 in both cases.
  return holdCv_.wait_for(g, std::chrono::seconds(settings_.noAnswerHoldSeconds), [this] { return stopping_; });
}

bool GameServer::takeHandlerSlot() {
  std::unique_lock<std::mutex> g(holdMutex_);
  // With threads at 4, a fifth request waits here until one of the four finishes. Stopping ends
  // the wait too.
  holdCv_.wait(g, [this] { return stopping_ || busyHandlers_ < settings_.threads; });
  // No slot was taken, so the caller must not release one.
  if (stopping_) return false;
  ++busyHandlers_;
  return true;
}

void GameServer::releaseHandlerSlot() {
  {
    std::lock_guard<std::mutex> g(holdMutex_);
    --busyHandlers_;
  }
  // Wakes all waiters because held requests share this condition variable; a single wake-up could
  // reach one of them and leave the free slot unused.
  holdCv_.notify_all();
}

HttpAnswer GameServer::handle(const HttpMessage& req, const std::string& remoteAddr) {
  auto route = routes_.find(req.path);
  if (route == routes_.end()) {
    HttpAnswer a = refusal(404);
    // This request was read in full and only its path is unknown, so the connection can stay open.
    // The 405 below keeps the closing set by refusal.
    a.close = false;
    return a;
  }
  if (req.method != "POST") {
    HttpAnswer a = refusal(405);
    a.headers.emplace_back("Allow", "POST");
    return a;
  }
  try {
    return dispatch(route->first, route->second, req, remoteAddr);
  } catch (const std::exception& e) {
    log_.warn(fmt::format("{} {} failed: {}", req.method, route->first, e.what()));
    HttpAnswer a;
    a.status = 500;
    a.body = answerText(500, "服务器内部错误");
    return a;
  }
}

HttpAnswer GameServer::dispatch(std::string_view path, Handler handler, const HttpMessage& req,
                                const std::string& remoteAddr) {
  const auto started = std::chrono::steady_clock::now();
  int code = kOk;
  int status = 200;
  ojson answer;

  std::optional<TestSwitchMode> forced;
  {
    // The mode is copied out under the lock, so a long hold does not block setTestSwitch or other
    // requests.
    std::lock_guard<std::mutex> g(switchMutex_);
    auto it = switches_.find(std::string(path));
    if (it != switches_.end()) forced = it->second;
  }
  // The forced answers come before takeHandlerSlot: they use no slot, do not read the body and
  // never run the handler.
  if (forced == TestSwitchMode::NoAnswer) {
    log_.info(fmt::format("POST {} from {}: test switch holds it without an answer", path, remoteAddr));
    holdWithoutAnswer();
    status = 504;
    code = 504;
    answer = {{"code", code}, {"exp", "服务器未响应"}};
  } else if (forced == TestSwitchMode::Code7777) {
    code = kLogoutPassive;
    answer = {{"code", code}, {"exp", "登录失效，请重新登录"}};
  } else if (forced == TestSwitchMode::Http500) {
    status = 500;
    code = 500;
    answer = {{"code", code}, {"exp", "服务器内部错误"}};
  } else if (!takeHandlerSlot()) {
    status = 503;
    code = 503;
    answer = {{"code", code}, {"exp", "服务器正在停止"}};
  } else {
    try {
      const nlohmann::json body = RF::parseObject(req.body);
      // The clock is read once, so all checks and stored times of one request agree.
      const Context ctx{body, remoteAddr, clock_->nowSeconds()};
      ojson data = (this->*handler)(ctx);
      answer = {{"code", kOk}};
      // "code" goes in first and the ordered object keeps it there. A handler that returned a
      // "code" key of its own would overwrite it.
      for (auto it = data.begin(); it != data.end(); ++it) answer[it.key()] = it.value();
    } catch (const ApiRefusal& r) {
      code = r.code();
      status = r.httpStatus();
      answer = {{"code", code}, {"exp", r.exp()}};
    } catch (const std::exception& e) {
      log_.warn(fmt::format("POST {} failed: {}", path, e.what()));
      code = 500;
      status = 500;
      answer = {{"code", code}, {"exp", "服务器内部错误"}};
    }
    // Both catch branches fall through to here, so a refused or failed request gives its slot back
    // as well.
    releaseHandlerSlot();
  }
  HttpAnswer out;
  out.status = status;
  out.body = answer.dump();
  // Holds microseconds despite its name: 1534 is logged as 1.5 ms. The time includes any wait for
  // a slot or a test hold.
  const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  // Bodies are never logged: they carry passwords and codes.
  log_.info(fmt::format("POST {} from {} -> HTTP {} code {} ({:.1f} ms)", path, remoteAddr, status, code,
                        static_cast<double>(ms.count()) / 1000.0));
  return out;
}

void GameServer::checkPhone(const std::string& phone) const {
  if (!IdentityRules::isMainlandMobile(phone)) throw ApiRefusal(kBadRequest, "请输入正确的手机号码");
}

// Applied to new passwords only, so raising the minimum does not shut out accounts with a shorter
// one.
void GameServer::checkNewPassword(const std::string& password) const {
  if (IdentityRules::characterCount(password) < static_cast<std::size_t>(settings_.minPasswordLength))
    throw ApiRefusal(kBadRequest, fmt::format("请输入正确的密码，至少需要{}位", settings_.minPasswordLength));
}

ojson GameServer::versionCheck(const Context& c) {
  // The value is read but not used; the version answer does not depend on it.
  RF::text(RF::object(c.body, "bag"), "apkId");
  return {{"bag", {{"version", settings_.latestVersionCode}, {"bagUrl", settings_.downloadUrl}}}};
}

ojson GameServer::login(const Context& c) {
  const std::string phone = RF::text(c.body, "userName");
  const std::string password = RF::text(c.body, "password");
  const std::string loginType = RF::text(c.body, "loginType");
  if (loginType != "password") throw ApiRefusal(kBadRequest, "不支持的登录方式");
  checkPhone(phone);
  auto user = accounts_->findByPhone(phone);
  // Same code and text as for a wrong password, so the answer does not say which of the two was
  // wrong.
  if (!user) throw ApiRefusal(kUnauthorized, "账号或密码错误");
  const auto lockedText = [&](std::int64_t until) {
    // Rounds up to whole minutes: 60 seconds left show as 1, and 61 become (61 + 59) / 60 = 2.
    const std::int64_t minutes = (until - c.now + 59) / 60;
    return fmt::format("密码错误次数过多，账号已锁定，请{}分钟后再试", minutes < 1 ? 1 : minutes);
  };
  // Tested before the password, so during a lockout even the right one is refused, and further
  // tries are not counted.
  if (user->lockedUntil > c.now) throw ApiRefusal(kForbidden, lockedText(user->lockedUntil));
  if (!hasher_->verify(user->passwordHash, password)) {
    if (accounts_->recordFailedLogin(phone, c.now, settings_.maxFailedLogins, settings_.lockoutSeconds)) {
      log_.info(fmt::format("account {} locked after {} failed logins", user->userId, settings_.maxFailedLogins));
      throw ApiRefusal(kForbidden, lockedText(c.now + settings_.lockoutSeconds));
    }
    throw ApiRefusal(kUnauthorized, "账号或密码错误");
  }
  // Besides clearing the failure counter, this stores the address and time that realName and
  // lastUserAt depend on.
  accounts_->recordLogin(phone, c.remoteAddr, c.now);
  return {{"user",
           {{"userId", user->userId},
            {"idcardName", user->idcardName},
            {"idcardNumber", user->idcardNumber},
            {"isIdcardRecorded", user->idcardRecorded}}}};
}

ojson GameServer::sendSms(const Context& c) {
  // The key is "username" here, in updatePassword and in realName, but "userName" in login and
  // registerUser; JSON keys are case-sensitive.
  const std::string phone = RF::text(c.body, "username");
  const std::string codeType = RF::text(c.body, "codeType");
  checkPhone(phone);
  if (codeType != kRegisteration && codeType != kResetPassword) throw ApiRefusal(kBadRequest, "不支持的验证码类型");
  // Registration needs an unknown phone and a password reset a known one, so no code is issued for
  // a request that could not succeed.
  const bool registered = accounts_->findByPhone(phone).has_value();
  if (codeType == kRegisteration && registered) throw ApiRefusal(kConflict, "该手机号已注册，请直接登录");
  if (codeType == kResetPassword && !registered) throw ApiRefusal(kNotFound, "该手机号未注册");
  sms_->issue(phone, codeType, c.now);
  return ojson::object();
}

ojson GameServer::registerUser(const Context& c) {
  const std::string phone = RF::text(c.body, "userName");
  const std::string password = RF::text(c.body, "password");
  const std::string code = RF::text(c.body, "smsCode");
  checkPhone(phone);
  checkNewPassword(password);
  if (code.empty()) throw ApiRefusal(kBadRequest, "请输入验证码");
  if (accounts_->findByPhone(phone)) throw ApiRefusal(kConflict, "该手机号已注册，请直接登录");
  // Comes after the checks that need no code, so a request with a bad phone or password never
  // reaches it.
  sms_->consume(phone, kRegisteration, code, c.now);
  const std::string hash = hasher_->hash(password);
  // The earlier lookup and this insert lock the database separately, with hashing in between. A
  // parallel registration of the same phone can win, and create then returns false.
  if (!accounts_->create(phone, hash, c.now)) throw ApiRefusal(kConflict, "该手机号已注册，请直接登录");
  log_.info(fmt::format("registered a new account for {}", phone));
  return ojson::object();
}

ojson GameServer::updatePassword(const Context& c) {
  const std::string phone = RF::text(c.body, "username");
  const std::string password = RF::text(c.body, "newPass");
  const std::string updateType = RF::text(c.body, "passwordUpdateType");
  const std::string code = RF::text(c.body, "smsCode");
  if (updateType != "1") throw ApiRefusal(kBadRequest, "不支持的修改方式");
  checkPhone(phone);
  checkNewPassword(password);
  if (code.empty()) throw ApiRefusal(kBadRequest, "请输入验证码");
  if (!accounts_->findByPhone(phone)) throw ApiRefusal(kNotFound, "该手机号未注册");
  sms_->consume(phone, kResetPassword, code, c.now);
  // Storing the new hash also clears the failure counter and any lockout, so the player can log in
  // right away.
  accounts_->updatePassword(phone, hasher_->hash(password));
  log_.info(fmt::format("password changed for {}", phone));
  return ojson::object();
}

ojson GameServer::realName(const Context& c) {
  const std::string name = RF::text(c.body, "idcardName");
  std::string number = RF::text(c.body, "idcardNumber");
  const std::string phone = RF::text(c.body, "username");
  const std::size_t chars = IdentityRules::characterCount(name);
  if (chars < static_cast<std::size_t>(settings_.realNameMinLength) ||
      chars > static_cast<std::size_t>(settings_.realNameMaxLength))
    throw ApiRefusal(kBadRequest, fmt::format("请输入正确的姓名（{}-{}个字）", settings_.realNameMinLength,
                                              settings_.realNameMaxLength));
  if (!IdentityRules::isIdCardNumber(number)) throw ApiRefusal(kBadRequest, "请输入正确的身份证号");
  // Stored with a capital X, so one number has a single spelling. back() is used only after the
  // number check has passed.
  if (number.back() == 'x') number.back() = 'X';
  // The request names only the account; accept it from where that account just logged in.
  auto user = accounts_->findByPhone(phone);
  // With a window of 600 and a login at 1000, a request at 1600 is accepted and one at 1601
  // refused. An unknown account gets the same answer as a missing login.
  if (!user || user->lastLoginAddr != c.remoteAddr || user->lastLoginAt <= 0 ||
      c.now - user->lastLoginAt > settings_.realNameLoginWindowSeconds)
    throw ApiRefusal(kUnauthorized, "请先登录后再进行实名认证");
  // A recorded identity cannot be replaced through this request.
  if (user->idcardRecorded) throw ApiRefusal(kConflict, "该账号已完成实名认证");
  accounts_->setRealName(phone, name, number);
  log_.info(fmt::format("real name recorded for account {}", user->userId));
  return ojson::object();
}

ojson GameServer::enterGame(const Context& c) {
  RF::text(RF::object(c.body, "kivoGame"), "gameId");
  return {{"kivoGameConfig", settings_.kivoGameConfig}};
}

ojson GameServer::getAd(const Context& c) {
  RF::text(RF::object(c.body, "advertisement"), "gameId");
  // The session is found by remote address alone; the gameId read above does not influence the ad.
  return {{"advertisement", ads_->getAd(c.remoteAddr, c.now)}};
}

ojson GameServer::showReward(const Context& c) {
  const auto& cfg = RF::object(c.body, "kivoGameConfig");
  const bool isClicked = RF::boolean(cfg, "isClicked");
  RF::text(cfg, "gameId");
  const std::int64_t ecpm = RF::integer(cfg, "ecpm");
  const std::string ranCode = RF::text(cfg, "ranCode");
  const std::string adUpId = RF::text(cfg, "adUpId");
  // A refusal thrown in there passes through to dispatch, which turns it into the answer.
  return ads_->showReward(c.remoteAddr, c.now, adUpId, ranCode, isClicked, ecpm);
}

ojson GameServer::getReward(const Context& c) {
  const auto& cfg = RF::object(c.body, "kivoGameConfig");
  const auto& bonus = RF::object(c.body, "kivoBonus");
  RF::text(RF::object(c.body, "kivoGame"), "gameId");
  RewardClaim claim;
  claim.deductTimes = RF::boolean(cfg, "deductTimes");
  RF::text(cfg, "gameId");
  claim.ecpm = RF::integer(cfg, "ecpm");
  claim.adUpId = RF::text(cfg, "adUpId");
  claim.species = RF::integer(bonus, "species");
  claim.lotteryTicket = RF::integer(bonus, "lotteryTicket");
  // The request names no account, so the ledger row gets the user who last logged in from this
  // address, or an empty user_id if there is none.
  ads_->claim(c.remoteAddr, c.now, claim, accounts_->lastUserAt(c.remoteAddr));
  log_.info(fmt::format("reward credited to {}: {} coins, {} tickets", c.remoteAddr, claim.species, claim.lotteryTicket));
  return ojson::object();
}

ojson GameServer::recordAdFailure(const Context& c) {
  // The one handler that uses the gameId: it is stored with the failure.
  const std::string gameId = RF::text(RF::object(c.body, "advertisement"), "gameId");
  ads_->recordFailure(c.remoteAddr, gameId, c.now);
  return ojson::object();
}

}  // namespace server
