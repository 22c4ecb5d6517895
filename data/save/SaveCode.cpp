/*
 * Turns the game's stored keys into one line of checked text and back, and replaces a save from
 * such text. Read collects the accepted values from the store, Encode packs them, and Decode
 * unpacks a text, stopping at the first problem. Import decodes first, then ImportDecoded writes a
 * backup of the current save before Replace touches the store. SaveKeyRegistry decides in both
 * directions which keys and values are let through.
 */
#include "data/save/SaveCode.h"

#include <fmt/format.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/json/Json.h"
#include "engine/log/Logger.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/PrivateFile.h"
#include "engine/text/Base64.h"
#include "engine/text/Sha256.h"

namespace {

using Kind = SaveKeyRegistry::Kind;
using Problem = SaveCode::Problem;

// Encode and Decode must pass the same head, the text up to but not including the second dot, so a
// change in the version or the payload alters the result.
std::string Check(std::string_view head) { return engine::Sha256::hex(head).substr(0, SaveCode::kCheckDigits); }

// An empty result stands for two cases, no such key or a value of another type; Read tells them
// apart with hasKey.
std::optional<SaveKeyRegistry::Value> ReadTyped(const engine::IKeyValueStore& store, const std::string& key,
                                                Kind kind) {
  if (!store.hasKey(key)) return std::nullopt;
  if (kind == Kind::Int) {
    // Two different defaults tell a stored integer from a value of another type.
    const int low = store.getInt(key, INT_MIN);
    // A stored INT_MIN comes back from both calls, so the second one differs from INT_MAX and the
    // value is kept. Only when each call echoes its own default is the value of another type.
    if (low == INT_MIN && store.getInt(key, INT_MAX) == INT_MAX) return std::nullopt;
    return low;
  }
  // The same probe with two texts: a stored text equal to the first default is returned by the
  // second call too, and so is kept.
  std::string a = store.getString(key, "\x01");
  if (a == "\x01" && store.getString(key, "\x02") == "\x02") return std::nullopt;
  return a;
}

// The key as the banner and the log may show it: a pasted code can hold any
// key, and a line break or a megabyte of it must not reach either.
std::string Shown(const std::string& key) {
  std::string out;
  // Works byte by byte, so a two-byte UTF-8 character becomes two question marks. A key of 70
  // plain characters shows its first 64 and then the dots.
  for (const char c : key.substr(0, SaveCode::kMaxShownKey)) out += c >= 0x20 && c < 0x7f ? c : '?';
  if (key.size() > SaveCode::kMaxShownKey) out += "...";
  return out;
}

// Drops the values gathered so far, so a code refused at its last entry hands back none of the
// earlier ones.
Problem Bad(SaveCode::Decoded& out, const std::string& key) {
  out.problem = Problem::BadValue;
  out.key = Shown(key);
  out.values.clear();
  return out.problem;
}

// UTC keeps the backup names independent of the device's time zone; 0 gives "19700101-000000".
std::string TimeStamp(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

SaveCode::Values SaveCode::Read(const engine::IKeyValueStore& store) {
  Values values;
  for (const std::string& key : SaveKeyRegistry::AllKeys()) {
    // Find cannot return null here, because AllKeys and Find use the same index.
    const SaveKeyRegistry::Entry& entry = *SaveKeyRegistry::Find(key);
    auto value = ReadTyped(store, key, entry.kind);
    if (!value) {
      // A missing key is normal and passes silently; only a key that is present but unreadable is
      // logged.
      if (store.hasKey(key)) engine::logWarn("save code: \"{}\" holds a value of another type; left out", key);
      continue;
    }
    if (!SaveKeyRegistry::Accepts(entry, *value)) {
      engine::logWarn("save code: \"{}\" holds a value out of its range; left out", key);
      continue;
    }
    values.emplace(key, std::move(*value));
  }
  return values;
}

std::string SaveCode::Encode(const Values& values) {
  // Starting from an explicit object lets an empty save dump as {} and not as null, which Decode
  // would refuse. Its head is then "TMSAVE1.e30".
  engine::JsonObject object = engine::JsonObject::object();
  for (const auto& [key, value] : values) {
    if (const int* n = std::get_if<int>(&value))
      object[key] = *n;
    else
      object[key] = std::get<std::string>(value);
  }
  const std::string head = fmt::format("{}{}.{}", kPrefix, kVersion, engine::Base64::encodeUrl(engine::Json::dump(object)));
  return head + "." + Check(head);
}

SaveCode::Decoded SaveCode::Decode(std::string_view raw) {
  Decoded out;
  // Measured on the raw text, blanks included, before anything is copied.
  if (raw.size() > kMaxLength) {
    out.problem = Problem::NotACode;
    return out;
  }
  std::string code;
  code.reserve(raw.size());
  for (char c : raw)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') code += c;

  if (code.compare(0, kPrefix.size(), kPrefix) != 0) {
    out.problem = Problem::NotACode;
    return out;
  }
  size_t at = kPrefix.size();
  const size_t digitsStart = at;
  while (at < code.size() && code[at] >= '0' && code[at] <= '9') ++at;
  const std::string_view digits(code.data() + digitsStart, at - digitsStart);
  // Version 0 is refused here, which also guarantees that a nonzero digit is found for the substr
  // below.
  if (digits.empty() || digits.find_first_not_of('0') == std::string_view::npos) {
    out.problem = Problem::NotACode;
    return out;
  }
  // Leading zeros aside, more digits than a version of ours has is a newer one.
  const std::string_view significant = digits.substr(digits.find_first_not_of('0'));
  // Six digits at most keep std::stoi in range: "0001" is read as 1, while "1000000" counts as
  // newer without being converted. This comes before the check, so a newer code is reported as
  // newer whatever follows its version.
  if (significant.size() > 6 || std::stoi(std::string(significant)) > kVersion) {
    out.problem = Problem::NewerVersion;
    return out;
  }
  const size_t dot1 = at;
  const size_t dot2 = code.find('.', dot1 + 1);
  // The order of the tests matters: dot1 is bounded before it is used as an index, and dot2 is
  // known to exist before the length after it is computed.
  if (dot1 >= code.size() || code[dot1] != '.' || dot2 == std::string::npos ||
      code.size() - dot2 - 1 != kCheckDigits || Check(std::string_view(code).substr(0, dot2)) != code.substr(dot2 + 1)) {
    out.problem = Problem::Damaged;
    return out;
  }
  // Takes what lies between the dots: in "TMSAVE1.e30." they are at 7 and 11, which leaves 3
  // characters.
  const auto payload = engine::Base64::decodeUrl(std::string_view(code).substr(dot1 + 1, dot2 - dot1 - 1));
  const auto object = payload ? engine::Json::tryParse(*payload) : std::nullopt;
  if (!object || !object->is_object()) {
    out.problem = Problem::Damaged;
    return out;
  }
  // A game key absent from the code is no problem here, but Replace will leave it deleted.
  for (const auto& [key, json] : object->items()) {
    const SaveKeyRegistry::Entry* entry = SaveKeyRegistry::Find(key);
    if (!entry) {
      Bad(out, key);
      return out;
    }
    SaveKeyRegistry::Value value;
    if (json.is_string()) {
      value = json.get<std::string>();
    } else if (json.is_number_unsigned()) {
      // Unsigned numbers need their own branch first, since is_number_integer is true for them as
      // well. Read as int64_t, 18446744073709551615 would turn into -1, a value some keys accept.
      const auto n = json.get<uint64_t>();
      if (n > static_cast<uint64_t>(INT_MAX)) {
        Bad(out, key);
        return out;
      }
      value = static_cast<int>(n);
    } else if (json.is_number_integer()) {
      const auto n = json.get<int64_t>();
      if (n < INT_MIN || n > INT_MAX) {
        Bad(out, key);
        return out;
      }
      value = static_cast<int>(n);
    } else {
      // Fractions, booleans, null and nested values end here; even 5.0 is refused for an integer
      // key.
      Bad(out, key);
      return out;
    }
    if (!SaveKeyRegistry::Accepts(*entry, value)) {
      Bad(out, key);
      return out;
    }
    out.values.emplace(key, std::move(value));
  }
  return out;
}

void SaveCode::Replace(engine::IKeyValueStore& store, const Values& values) {
  store.transaction([&] {
    // Without this, keys that the new save lacks would survive and mix old progress into it. Only
    // the store changes; the fields of PlayerData are not reloaded here.
    for (const std::string& key : SaveKeyRegistry::AllKeys()) store.deleteKey(key);
    for (const auto& [key, value] : values) {
      if (const int* n = std::get_if<int>(&value))
        store.setInt(key, *n);
      else
        store.setString(key, std::get<std::string>(value));
    }
  });
}

SaveCode::Outcome SaveCode::Import(engine::IKeyValueStore& store, std::string_view code,
                                   const std::filesystem::path& backupDir, int64_t nowUnixSeconds) {
  // A refused code returns before any backup is made, so the outcome then has an empty backup
  // path.
  Decoded decoded = Decode(code);
  if (decoded.problem != Problem::None) {
    engine::logWarn("save import refused: {}{}", ProblemName(decoded.problem),
                    decoded.key.empty() ? "" : " (\"" + decoded.key + "\")");
    return {decoded.problem, decoded.key, {}};
  }
  return ImportDecoded(store, decoded.values, backupDir, nowUnixSeconds);
}

// The values are not checked again, so they should come from Decode or Read.
SaveCode::Outcome SaveCode::ImportDecoded(engine::IKeyValueStore& store, const Values& values,
                                          const std::filesystem::path& backupDir, int64_t nowUnixSeconds) {
  Outcome out;
  // Must be taken before Replace. Values that Read leaves out are missing from the backup too.
  const std::string old = Export(store);
  const std::string stamp = TimeStamp(nowUnixSeconds);
  // Doubles as the failure flag: only a successful createNew empties it, so an empty backupDir
  // refuses the import.
  std::string why = "no backup folder";
  if (!backupDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(backupDir, ec);
    // Imports within the same second get different names: the second ends in "-2", and the last
    // one tried in "-100". An existing backup is skipped, not overwritten.
    for (int n = 1; n <= 100; ++n) {
      const std::string name = n == 1 ? fmt::format("save-backup-{}.txt", stamp)
                                      : fmt::format("save-backup-{}-{}.txt", stamp, n);
      out.backupFile = backupDir / name;
      if (std::filesystem::exists(out.backupFile, ec)) continue;
      const int error = engine::PrivateFile::createNew(out.backupFile, [&] { return old + "\n"; });
      why = error == 0 ? "" : std::strerror(error);
      break;
    }
  }
  if (!why.empty()) {
    engine::logError("save import refused: cannot write the backup {}: {}", out.backupFile.string(), why);
    return {Problem::BackupFailed, {}, out.backupFile};
  }
  try {
    Replace(store, values);
  } catch (const engine::StorageError& e) {
    engine::logError("save import: the store refused it, nothing changed: {}", e.what());
    return {Problem::StoreFailed, {}, out.backupFile};
  }
  engine::logInfo("save imported: {} keys; the old save is in {}", values.size(), out.backupFile.string());
  return out;
}

const char* SaveCode::ProblemName(Problem problem) {
  switch (problem) {
    case Problem::None: return "none";
    case Problem::NotACode: return "not a save code";
    case Problem::NewerVersion: return "from a newer version";
    case Problem::Damaged: return "damaged or incomplete";
    case Problem::BadValue: return "a bad value";
    case Problem::BackupFailed: return "the backup could not be written";
    case Problem::StoreFailed: return "the store refused the writes";
  }
  return "unknown";
}
