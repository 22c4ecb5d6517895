#pragma once
// The protected store for tests: secrets in memory, nothing encrypted.
#include <map>
#include <string>

#include "engine/storage/IProtectedStore.h"

namespace engine {

class MemoryProtectedStore final : public IProtectedStore {
 public:
  std::optional<std::string> read(std::string_view key) const override;
  void write(std::string_view key, std::string_view secret) override;
  void erase(std::string_view key) override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
