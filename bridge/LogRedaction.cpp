/*
 * Turns a message into a log line by parsing it, copying it with secret values masked, dumping the
 * copy and cutting the result to length. Text that does not parse cannot be masked by key, so the
 * caller chooses whether it is shown.
 */
#include "bridge/LogRedaction.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Matches the whole key, case-sensitively.
bool isSecret(std::string_view key) {
  const auto& keys = LogRedaction::kSecretKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Bounded-depth copy: dump() recurses, so the copy must stay shallow.
engine::JsonObject redactedCopy(const engine::JsonObject& v, int depth) {
  if (!v.is_structured()) return v;
  // The root is depth 0, so containers at depths 0 to 31 are copied and deeper ones become "…";
  // plain values have already returned above.
  if (depth >= LogRedaction::kMaxDepth) return "…";
  if (v.is_object()) {
    engine::JsonObject out = engine::JsonObject::object();
    for (auto it = v.begin(); it != v.end(); ++it)
      out[it.key()] = isSecret(it.key()) ? engine::JsonObject("***") : redactedCopy(it.value(), depth + 1);
    return out;
  }
  engine::JsonObject out = engine::JsonObject::array();
  for (const auto& e : v) out.push_back(redactedCopy(e, depth + 1));
  return out;
}

}  // namespace

std::string LogRedaction::json(const engine::JsonObject& value) {
  return cut(engine::Json::dump(redactedCopy(value, 0)));
}

std::string LogRedaction::text(std::string_view text, bool keepNonJson) {
  if (auto parsed = engine::Json::tryParse(text)) return json(*parsed);
  if (keepNonJson) return cut(text);
  return fmt::format("(not JSON, {} bytes)", text.size());
}

std::string LogRedaction::cut(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte left out. If it continues a character, the cut moves back to that
  // character's start, dropping it whole.
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return fmt::format("{}…({} bytes)", text.substr(0, end), text.size());
}
