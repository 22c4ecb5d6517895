#pragma once
// The device's key-value storage: integers, 32-bit floats and strings by key.
// Each value has one type; reading a key with another type, or a key that is
// absent, gives the default passed in. Every set is written through at once
// (the game saves each value as it changes). A store that cannot write throws
// StorageError naming the path and the cause; it never drops a write silently.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // Makes everything written so far durable (and folds the journal into the file).
  virtual void flush() = 0;

  // Runs `writes` so that all of its sets and deletes stay or none do: when it
  // throws, the store is as it was before and the exception goes on. A store
  // that cannot roll back runs the writes one by one.
  virtual void transaction(const std::function<void()>& writes) { writes(); }
};

}  // namespace engine
