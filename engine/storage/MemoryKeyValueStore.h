#pragma once
// A key-value store that lives only in memory: for tests and for runs that must
// leave nothing behind. Same typing rules as the durable store.
#include <map>
#include <string>
#include <variant>

#include "engine/storage/IKeyValueStore.h"

namespace engine {

class MemoryKeyValueStore final : public IKeyValueStore {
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
  void flush() override { ++flushes_; }
  void transaction(const std::function<void()>& writes) override;

  int flushCount() const { return flushes_; }
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value, std::less<>> values_;
  int flushes_ = 0;
};

}  // namespace engine
