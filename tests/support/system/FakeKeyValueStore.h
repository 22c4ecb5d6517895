#pragma once
// A typed in-memory key-value store for system tests, until the engine's own
// memory store is available. Each key holds one type; reading it as another
// type, or reading an absent key, gives the default.
#include <map>
#include <string>
#include <variant>

#include "engine/storage/IKeyValueStore.h"

namespace testsupport {

class FakeKeyValueStore : public engine::IKeyValueStore {
 public:
  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override {}

 private:
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};

}  // namespace testsupport
