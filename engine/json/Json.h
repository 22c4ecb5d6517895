#pragma once
// The JSON object type of the game (nlohmann ordered_json: keys keep their
// insertion order, which the wire formats depend on) and the typed readers
// with the coercions the game relies on. Nothing here throws:
//   - parseObject: a text that is not a JSON object gives an empty object;
//     so does one nested deeper than 256 levels (tryParse: nullopt);
//   - getInt: missing key -> the default; present but text, boolean, a number
//     written with a fraction point (12.5, 200.0) or out of 32-bit range -> 0;
//   - getString: present and a JSON string -> the text, anything else -> nullopt;
//   - getBool: missing -> the default; only a JSON boolean counts, anything else -> false;
//   - set: replacing a key removes the old entry and appends the new one at the end.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using JsonObject = nlohmann::ordered_json;

class Json {
 public:
  static JsonObject parseObject(std::string_view text);
  // nullopt when the text is not valid JSON at all (any JSON value is accepted).
  static std::optional<JsonObject> tryParse(std::string_view text);
  // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
  static std::string dump(const JsonObject& value);

  static bool has(const JsonObject& obj, std::string_view key);
  static int getInt(const JsonObject& obj, std::string_view key, int defaultValue = 0);
  static int64_t getInt64(const JsonObject& obj, std::string_view key, int64_t defaultValue = 0);
  // Any JSON number; text and other kinds read 0.
  static double getDouble(const JsonObject& obj, std::string_view key, double defaultValue = 0);
  static std::optional<std::string> getString(const JsonObject& obj, std::string_view key);
  static std::string getStringOr(const JsonObject& obj, std::string_view key, std::string_view fallback);
  static bool getBool(const JsonObject& obj, std::string_view key, bool defaultValue = false);
  // The nested object, or an empty object when missing or not an object.
  static JsonObject getObject(const JsonObject& obj, std::string_view key);

  // Sets key to value at the end of obj (obj becomes an object if it was not one).
  static void set(JsonObject& obj, std::string_view key, JsonObject value);
  static void erase(JsonObject& obj, std::string_view key);
};

}  // namespace engine
