/*
 * Keeps secrets as plain strings in a map: a write replaces the earlier value, and erasing an
 * absent key does nothing.
 */
#include "engine/storage/MemoryProtectedStore.h"

namespace engine {

std::optional<std::string> MemoryProtectedStore::read(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryProtectedStore::write(std::string_view key, std::string_view secret) {
  values_[std::string(key)] = std::string(secret);
}

void MemoryProtectedStore::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
