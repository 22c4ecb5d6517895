/*
 * Holds each value in a map as a variant, whose current alternative serves as the value's type.
 * Getters ask for one alternative and fall back to the default, and setters replace value and type
 * together.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryKeyValueStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float MemoryKeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Nothing is converted: after setInt("a", 3), getFloat("a", 1) gives 1.
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string MemoryKeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void MemoryKeyValueStore::setInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void MemoryKeyValueStore::setFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

void MemoryKeyValueStore::deleteKey(std::string_view key) {
  // The map's std::less<> lets find() take a string_view without building a string.
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryKeyValueStore::deleteAll() { values_.clear(); }

void MemoryKeyValueStore::transaction(const std::function<void()>& writes) {
  // Rolling back means restoring a full copy, so the cost grows with the store. A nested
  // transaction has its own copy and undoes just its own writes.
  auto before = values_;
  try {
    writes();
  } catch (...) {
    values_ = std::move(before);
    throw;
  }
}

}  // namespace engine
