/*
 * Keeps the values in one map from key to a variant of int, float or string. A setter replaces
 * whatever the key held, its type included; the getters go through Find, which treats a wrong type
 * like an absent key.
 */
#include "tests/support/system/FakeKeyValueStore.h"

namespace testsupport {

namespace {
// The result points into the map, so the getters copy the value out at once.
template <class T, class Map>
const T* Find(const Map& m, std::string_view key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

bool FakeKeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int FakeKeyValueStore::getInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(values_, key);
  return v ? *v : defaultValue;
}

float FakeKeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(values_, key);
  return v ? *v : defaultValue;
}

std::string FakeKeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(defaultValue);
}

void FakeKeyValueStore::setInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void FakeKeyValueStore::setFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void FakeKeyValueStore::setString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}
void FakeKeyValueStore::deleteKey(std::string_view key) {
  // Finding first works with a string_view key and makes deleting an absent key a no-op.
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}
void FakeKeyValueStore::deleteAll() { values_.clear(); }

}  // namespace testsupport
