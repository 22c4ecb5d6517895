/*
 * Turns a JSON settings file into a checked ServerSettings and back. load parses the file and
 * hands the document to fromJson, which starts from the default values and lets the read helpers
 * replace the fields the document sets. The first value of a wrong type or outside its range
 * throws with the name of its key, so a caller gets complete settings or none. toJson repeats the
 * section and key names, so a key renamed in one must be renamed in the other.
 */
#include "server/ServerSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>
#include <stdexcept>

#include "server/ServerPaths.h"

namespace server {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& key, const char* what) {
  throw std::runtime_error(fmt::format("server settings: \"{}\" {}", key, what));
}

// Gives null when the section or the key is absent, which the callers take as "keep the default".
// A key set to null is not absent: it comes back as a JSON null and fails the caller's type check.
// The pointer refers into obj and is valid as long as obj is unchanged.
const json* find(const json& obj, const char* section, const char* key) {
  if (!obj.contains(section)) return nullptr;
  const json& s = obj.at(section);
  if (!s.is_object()) fail(section, "must be an object");
  auto it = s.find(key);
  return it == s.end() ? nullptr : &*it;
}

// Reads a whole number with inclusive bounds. The range is checked in long long before the cast to
// T, so lo and hi must themselves fit T or the cast could change the value. out is untouched when
// the key is absent or refused.
template <class T>
void readInt(const json& obj, const char* section, const char* key, T& out, long long lo, long long hi) {
  const json* v = find(obj, section, key);
  if (!v) return;
  const std::string name = fmt::format("{}.{}", section, key);
  // True for signed and unsigned values alike, but not for 5.0, which JSON parsing makes a float.
  if (!v->is_number_integer()) fail(name, "must be a whole number");
  long long n = 0;
  // Values above the signed maximum must go before the cast: 18446744073709551615 would otherwise
  // turn into -1 and be reported, or even accepted, as that.
  if (v->is_number_unsigned()) {
    if (v->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      fail(name, "is out of range");
    n = static_cast<long long>(v->get<unsigned long long>());
  } else {
    n = v->get<long long>();
  }
  // The temporary text lives until fail has copied it into the exception, so passing its c_str is
  // enough.
  if (n < lo || n > hi) fail(name, fmt::format("must be between {} and {}", lo, hi).c_str());
  out = static_cast<T>(n);
}

// An empty text is accepted; stricter rules belong to the caller, as with the outbox file name.
void readText(const json& obj, const char* section, const char* key, std::string& out) {
  const json* v = find(obj, section, key);
  if (!v) return;
  if (!v->is_string()) fail(fmt::format("{}.{}", section, key), "must be a text");
  out = v->get<std::string>();
}

void readBool(const json& obj, const char* section, const char* key, bool& out) {
  const json* v = find(obj, section, key);
  if (!v) return;
  if (!v->is_boolean()) fail(fmt::format("{}.{}", section, key), "must be true or false");
  out = v->get<bool>();
}

// Upper bound for int-sized values without a tighter one, held as long long to match the
// parameters of readInt.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

}  // namespace

ServerSettings ServerSettings::fromJson(const json& doc) {
  if (!doc.is_object()) throw std::runtime_error("server settings: the file must hold one JSON object");
  ServerSettings s;
  readText(doc, "server", "bind", s.bind);
  readBool(doc, "server", "allowNonLoopback", s.allowNonLoopback);
  readInt(doc, "server", "threads", s.threads, 1, 256);
  readInt(doc, "server", "maxConnections", s.maxConnections, 1, 4096);
  readInt(doc, "server", "maxConnectionsPerAddress", s.maxConnectionsPerAddress, 1, 4096);
  readInt(doc, "server", "payloadMaxBytes", s.payloadMaxBytes, 1024, 16ll * 1024 * 1024);
  readInt(doc, "server", "readTimeoutSeconds", s.readTimeoutSeconds, 1, 600);
  readInt(doc, "server", "writeTimeoutSeconds", s.writeTimeoutSeconds, 1, 600);
  readInt(doc, "server", "keepAliveTimeoutSeconds", s.keepAliveTimeoutSeconds, 1, 600);
  readInt(doc, "server", "keepAliveMaxRequests", s.keepAliveMaxRequests, 1, 100000);
  readInt(doc, "server", "noAnswerHoldSeconds", s.noAnswerHoldSeconds, 1, 3600);

  readInt(doc, "version", "latestVersionCode", s.latestVersionCode, 0, kMaxInt);
  readText(doc, "version", "downloadUrl", s.downloadUrl);

  readInt(doc, "accounts", "minPasswordLength", s.minPasswordLength, 1, 1024);
  // libsodium's own floor is 1 pass and 8 KiB; anything below the default is for tests only.
  readInt(doc, "accounts", "argon2OpsLimit", s.argon2OpsLimit, 1, 64);
  // The ll suffix makes the product 64-bit: 4 * 1024 * 1024 * 1024 is 4294967296, too large for a
  // 32-bit int.
  readInt(doc, "accounts", "argon2MemLimitBytes", s.argon2MemLimitBytes, 8192, 4ll * 1024 * 1024 * 1024);
  readInt(doc, "accounts", "maxFailedLogins", s.maxFailedLogins, 1, 1000);
  readInt(doc, "accounts", "lockoutSeconds", s.lockoutSeconds, 0, 365 * 24 * 3600);

  readInt(doc, "sms", "validSeconds", s.smsValidSeconds, 1, 24 * 3600);
  readInt(doc, "sms", "cooldownSeconds", s.smsCooldownSeconds, 0, 24 * 3600);
  readInt(doc, "sms", "maxPerHour", s.smsMaxPerHour, 1, 100000);
  readInt(doc, "sms", "maxWrongAttempts", s.smsMaxWrongAttempts, 1, 1000);
  readText(doc, "sms", "outboxFile", s.smsOutboxFile);
  // Keeps the outbox inside the directory it is joined to. The check runs on the final value, so
  // it covers the default as well.
  if (!ServerPaths::isPlainFileName(s.smsOutboxFile)) fail("sms.outboxFile", "must be a plain file name");

  readInt(doc, "realName", "loginWindowSeconds", s.realNameLoginWindowSeconds, 1, 7 * 24 * 3600);
  readInt(doc, "realName", "nameMinLength", s.realNameMinLength, 1, 1000);
  readInt(doc, "realName", "nameMaxLength", s.realNameMaxLength, 1, 1000);
  // Each length was checked alone against 1 to 1000, so the pair can be compared once both are
  // read. A document that sets just the minimum is compared with the default maximum.
  if (s.realNameMinLength > s.realNameMaxLength) fail("realName.nameMinLength", "must not exceed nameMaxLength");

  if (const json* v = find(doc, "game", "kivoGameConfig")) {
    if (!v->is_object()) fail("game.kivoGameConfig", "must be an object");
    // Going through text converts the value to the order-keeping type. The plain json type had
    // already sorted the keys, so they arrive in alphabetical order, not in that of the file.
    s.kivoGameConfig = nlohmann::ordered_json::parse(v->dump());
  }

  readText(doc, "ads", "adUpId", s.adUpId);
  readInt(doc, "ads", "cdSecond", s.adCdSecond, 0, kMaxInt);
  readInt(doc, "ads", "restrictSeconds", s.adRestrictSeconds, 0, 365 * 24 * 3600);
  readInt(doc, "ads", "rewardSpecies", s.rewardSpecies, 0, kMaxInt);
  readInt(doc, "ads", "rewardLotteryTicket", s.rewardLotteryTicket, 0, kMaxInt);
  if (const json* v = find(doc, "ads", "rewardProbability")) {
    // Accepts whole numbers too, so 1 works as well as 1.0.
    if (!v->is_number()) fail("ads.rewardProbability", "must be a number");
    s.rewardProbability = v->get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused; a document
    // built in code could hold one.
    if (!(s.rewardProbability >= 0.0 && s.rewardProbability <= 1.0)) fail("ads.rewardProbability", "must be between 0 and 1");
  }
  readText(doc, "ads", "adCd", s.rewardAdCd);
  readBool(doc, "ads", "moniqi", s.moniqi);
  readInt(doc, "ads", "randomSeed", s.randomSeed, 0, std::numeric_limits<long long>::max());

  if (doc.contains("testSwitches")) {
    const json& sw = doc.at("testSwitches");
    if (!sw.is_object()) fail("testSwitches", "must be an object of path -> mode");
    // The keys here are request paths, not fixed names: "/clientauth/login" with "http500" stores
    // Http500 under that path.
    for (auto it = sw.begin(); it != sw.end(); ++it) {
      const std::string name = fmt::format("testSwitches.{}", it.key());
      // Other sections ignore a key that no reader asks for, but a mistyped path here is an error,
      // so a switch cannot silently do nothing.
      if (!ServerPaths::isKnown(it.key())) fail(name, "is not a path of the server");
      if (!it.value().is_string()) fail(name, "must be \"code7777\", \"http500\", \"noAnswer\" or \"off\"");
      const std::string mode = it.value().get<std::string>();
      // "off" passes the checks but stores nothing, so it equals leaving the path out, and toJson
      // does not write it back.
      if (mode == "code7777") s.testSwitches[it.key()] = TestSwitchMode::Code7777;
      else if (mode == "http500") s.testSwitches[it.key()] = TestSwitchMode::Http500;
      else if (mode == "noAnswer") s.testSwitches[it.key()] = TestSwitchMode::NoAnswer;
      else if (mode != "off") fail(name, "must be \"code7777\", \"http500\", \"noAnswer\" or \"off\"");
    }
  }
  return s;
}

ServerSettings ServerSettings::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot read server settings {}", file.string()));
  // With exceptions turned off, a syntax error yields a discarded value, tested on the next line.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error(fmt::format("server settings {}: not valid JSON", file.string()));
  // Puts the file in front of the message: a bad thread count reads as the path, then: server
  // settings: "server.threads" must be between 1 and 256. Exceptions not derived from
  // std::runtime_error pass unchanged.
  try {
    return fromJson(doc);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
  }
}

// Writes the current value of each setting it lists, defaults included, in the order given below,
// which the ordered type keeps.
nlohmann::ordered_json ServerSettings::toJson() const {
  // Starts as an empty object, because without switches a default value would be written as null,
  // and fromJson refuses null here.
  nlohmann::ordered_json switches = nlohmann::ordered_json::object();
  // Whatever is neither Code7777 nor Http500 comes out as "noAnswer", so a further mode needs its
  // own branch here as well as in fromJson.
  for (const auto& [path, mode] : testSwitches)
    switches[path] = mode == TestSwitchMode::Code7777 ? "code7777" : mode == TestSwitchMode::Http500 ? "http500" : "noAnswer";
  // The library makes an object from a list made up entirely of pairs that start with a text. The
  // game section therefore needs its double braces though it has one key: a single pair would
  // become a two-element array.
  return {
      {"server",
       {{"bind", bind},
        {"allowNonLoopback", allowNonLoopback},
        {"threads", threads},
        {"maxConnections", maxConnections},
        {"maxConnectionsPerAddress", maxConnectionsPerAddress},
        {"payloadMaxBytes", payloadMaxBytes},
        {"readTimeoutSeconds", readTimeoutSeconds},
        {"writeTimeoutSeconds", writeTimeoutSeconds},
        {"keepAliveTimeoutSeconds", keepAliveTimeoutSeconds},
        {"keepAliveMaxRequests", keepAliveMaxRequests},
        {"noAnswerHoldSeconds", noAnswerHoldSeconds}}},
      {"version", {{"latestVersionCode", latestVersionCode}, {"downloadUrl", downloadUrl}}},
      {"accounts",
       {{"minPasswordLength", minPasswordLength},
        {"argon2OpsLimit", argon2OpsLimit},
        {"argon2MemLimitBytes", argon2MemLimitBytes},
        {"maxFailedLogins", maxFailedLogins},
        {"lockoutSeconds", lockoutSeconds}}},
      {"sms",
       {{"validSeconds", smsValidSeconds},
        {"cooldownSeconds", smsCooldownSeconds},
        {"maxPerHour", smsMaxPerHour},
        {"maxWrongAttempts", smsMaxWrongAttempts},
        {"outboxFile", smsOutboxFile}}},
      {"realName",
       {{"loginWindowSeconds", realNameLoginWindowSeconds},
        {"nameMinLength", realNameMinLength},
        {"nameMaxLength", realNameMaxLength}}},
      {"game", {{"kivoGameConfig", kivoGameConfig}}},
      {"ads",
       {{"adUpId", adUpId},
        {"cdSecond", adCdSecond},
        {"restrictSeconds", adRestrictSeconds},
        {"rewardSpecies", rewardSpecies},
        {"rewardLotteryTicket", rewardLotteryTicket},
        {"rewardProbability", rewardProbability},
        {"adCd", rewardAdCd},
        {"moniqi", moniqi},
        {"randomSeed", randomSeed}}},
      {"testSwitches", switches},
  };
}

}  // namespace server
