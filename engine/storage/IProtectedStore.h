#pragma once
// Secrets by key (the remembered password): kept encrypted at rest, standing
// in for the phone's keystore. A key that was never written, was erased, or
// cannot be decrypted (missing or wrong key file, damaged record) reads as
// nullopt: never garbage, never an exception. Implementations never log values.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class IProtectedStore {
 public:
  virtual ~IProtectedStore() = default;

  virtual std::optional<std::string> read(std::string_view key) const = 0;
  // Throws StorageError when the value cannot be stored.
  virtual void write(std::string_view key, std::string_view secret) = 0;
  virtual void erase(std::string_view key) = 0;
};

}  // namespace engine
