/*
 * Reads and writes save values by key through the store that Get looks up afresh on each call. A
 * missing store or key gives the caller's default, and a write without a store does nothing. The
 * typed readers ask the store twice with different defaults: an answer that follows the default
 * means no usable value of that type is there, and ReportUnreadable logs the key.
 */
#include "data/save/SaveStore.h"

#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/storage/IKeyValueStore.h"

engine::IKeyValueStore* SaveStore::Get() {
  engine::Engine* e = engine::Engine::currentOrNull();
  engine::IKeyValueStore* store = e ? e->service<engine::IKeyValueStore>() : nullptr;
  // Said once per engine: every save call would repeat it.
  static const engine::Engine* warned = nullptr;
  if (!store && e != warned) {
    warned = e;
    engine::logError("SaveStore@@@ no key-value store; the save data is not kept");
  }
  return store;
}

void SaveStore::ReportUnreadable(std::string_view key) {
  engine::logWarn("SaveStore@@@ unreadable value under \"{}\"; using its default", key);
}

int SaveStore::ReadInt(std::string_view key, int defaultValue) {
  engine::IKeyValueStore* s = Get();
  if (!s || !s->hasKey(key)) return defaultValue;
  // Two different defaults tell a stored integer from a value of another type.
  const int low = s->getInt(key, INT_MIN);
  if (low != INT_MIN) return low;
  // Reached only when the first answer was INT_MIN. A stored INT_MIN comes back again here, while
  // a value of another type answers INT_MAX.
  if (s->getInt(key, INT_MAX) == INT_MIN) return INT_MIN;
  ReportUnreadable(key);
  return defaultValue;
}

float SaveStore::ReadFloat(std::string_view key, float defaultValue) {
  engine::IKeyValueStore* s = Get();
  if (!s || !s->hasKey(key)) return defaultValue;
  const float a = s->getFloat(key, -1.0f);
  const float b = s->getFloat(key, 1.0f);
  // NaN never equals itself, so a stored NaN needs its own test to count as readable.
  if (a == b || (std::isnan(a) && std::isnan(b))) return a;
  ReportUnreadable(key);
  return defaultValue;
}

std::string SaveStore::ReadText(std::string_view key, std::string_view defaultValue,
                                const std::function<bool(const std::string&)>& valid) {
  engine::IKeyValueStore* s = Get();
  if (!s || !s->hasKey(key)) return std::string(defaultValue);
  // The literal is split because "a" is a hex digit and would otherwise become part of the \x01
  // escape.
  const std::string a = s->getString(key, "\x01" "a");
  const std::string b = s->getString(key, "\x01" "b");
  if (a != b || (valid && !valid(a))) {
    ReportUnreadable(key);
    return std::string(defaultValue);
  }
  return a;
}

bool SaveStore::ReadFlag(std::string_view key, bool defaultValue) {
  engine::IKeyValueStore* s = Get();
  if (!s || !s->hasKey(key)) return defaultValue;
  const int low = s->getInt(key, INT_MIN);
  // A stored INT_MIN does not match here and goes on to read false, like any integer but 1.
  if (low == INT_MIN && s->getInt(key, INT_MAX) == INT_MAX) {
    ReportUnreadable(key);
    return defaultValue;
  }
  return low == 1;
}

void SaveStore::WriteInt(std::string_view key, int value) {
  if (engine::IKeyValueStore* s = Get()) s->setInt(key, value);
}

void SaveStore::WriteFloat(std::string_view key, float value) {
  if (engine::IKeyValueStore* s = Get()) s->setFloat(key, value);
}

void SaveStore::WriteText(std::string_view key, std::string_view value) {
  if (engine::IKeyValueStore* s = Get()) s->setString(key, value);
}
