/*
 * Wraps the nlohmann parser and lookups so that malformed text and wrong kinds come back as plain
 * values. Both parse functions check the nesting first, then parse with exceptions off and test
 * for a discarded result. The typed readers look a key up through find(), which gives null for a
 * missing key or a non-object, and check the kind before converting.
 */
#include "engine/json/Json.h"

#include <limits>

namespace engine {

namespace {

// The result points into obj, so it holds only while obj is unchanged.
const JsonObject* find(const JsonObject& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Copying, comparing and dumping a value recurse once per level, so outside
// input nested deeper than this is refused before it is parsed.
constexpr int kMaxNesting = 256;

// Counts open brackets outside strings and leaves all validation to the parser. 256 opening
// brackets in a row pass; the 257th is refused.
bool tooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string. A backslash at
      // the very end just ends the loop.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      // Stray closers can take the depth below zero; the parser rejects such text at the first of
      // them.
      --depth;
    }
  }
  return false;
}

}  // namespace

JsonObject Json::parseObject(std::string_view text) {
  if (tooDeep(text)) return JsonObject::object();
  auto parsed = JsonObject::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return JsonObject::object();
  return parsed;
}

std::optional<JsonObject> Json::tryParse(std::string_view text) {
  if (tooDeep(text)) return std::nullopt;
  auto parsed = JsonObject::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::string Json::dump(const JsonObject& value) {
  // -1 keeps the output on one line, and false leaves non-ASCII characters as UTF-8 instead of
  // escaping them.
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool Json::has(const JsonObject& obj, std::string_view key) { return find(obj, key) != nullptr; }

int64_t Json::getInt64(const JsonObject& obj, std::string_view key, int64_t defaultValue) {
  const JsonObject* v = find(obj, key);
  if (!v) return defaultValue;
  // Tested first because is_number_integer() is also true for unsigned values.
  // 9223372036854775808, one above the int64_t maximum, gives 0 instead of wrapping to a negative
  // number.
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 0 : static_cast<int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<int64_t>();
  return 0;
}

int Json::getInt(const JsonObject& obj, std::string_view key, int defaultValue) {
  if (!has(obj, key)) return defaultValue;
  const int64_t v = getInt64(obj, key, 0);
  // The range is checked before narrowing: 3000000000 fits 64 bits but not int, so it reads 0.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

double Json::getDouble(const JsonObject& obj, std::string_view key, double defaultValue) {
  const JsonObject* v = find(obj, key);
  if (!v) return defaultValue;
  if (v->is_number()) return v->get<double>();
  return 0;
}

std::optional<std::string> Json::getString(const JsonObject& obj, std::string_view key) {
  const JsonObject* v = find(obj, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::string Json::getStringOr(const JsonObject& obj, std::string_view key, std::string_view fallback) {
  auto s = getString(obj, key);
  // The fallback also replaces a value of the wrong kind, but a present empty string is returned
  // as it is.
  return s ? *s : std::string(fallback);
}

bool Json::getBool(const JsonObject& obj, std::string_view key, bool defaultValue) {
  const JsonObject* v = find(obj, key);
  if (!v) return defaultValue;
  return v->is_boolean() && v->get<bool>();
}

JsonObject Json::getObject(const JsonObject& obj, std::string_view key) {
  const JsonObject* v = find(obj, key);
  if (!v || !v->is_object()) return JsonObject::object();
  // A deep copy: changing the result does not change obj.
  return *v;
}

void Json::set(JsonObject& obj, std::string_view key, JsonObject value) {
  if (!obj.is_object()) obj = JsonObject::object();
  // Assigning to an existing key would keep its old place, so the entry goes first: setting a in
  // {a, b} gives the order b, a.
  erase(obj, key);
  obj[std::string(key)] = std::move(value);
}

void Json::erase(JsonObject& obj, std::string_view key) {
  if (!obj.is_object()) return;
  auto it = obj.find(key);
  if (it != obj.end()) obj.erase(it);
}

}  // namespace engine
