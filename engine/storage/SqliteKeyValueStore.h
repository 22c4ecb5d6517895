#pragma once
// The durable key-value store: one SQLite file (one table, WAL journal,
// synchronous=NORMAL). Every set is one prepared upsert, committed at once;
// flush() folds the journal into the file (the engine does that on pause and
// quit through ServicePump). Any failure to open, read or write throws
// StorageError with the file's path and SQLite's message; a write is never
// dropped silently. Main thread only.
#include <filesystem>
#include <memory>

#include "engine/storage/IKeyValueStore.h"

namespace engine {

class SqliteKeyValueStore final : public IKeyValueStore {
 public:
  // Creates the file (and its directory) when absent. busyTimeoutMs: how long
  // a write waits for another process that holds the file's write lock.
  explicit SqliteKeyValueStore(std::filesystem::path file, int busyTimeoutMs = 2000);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;
  void transaction(const std::function<void()>& writes) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Impl;
  std::filesystem::path path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
