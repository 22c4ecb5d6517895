#pragma once
// Secrets encrypted at rest: each value is sealed with libsodium's secretbox
// (XSalsa20-Poly1305) under a fresh random nonce and kept, as base64 text,
// in the key-value store under the same key. The 32-byte key lives in its own
// file, created with mode 0600 (open with O_CREAT|O_EXCL) in the config
// directory. A missing key file is created anew, so older records then read
// as nullopt; so do records that fail to open. Values are never logged.
#include <filesystem>
#include <memory>

#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/IProtectedStore.h"

namespace engine {

class ProtectedStore final : public IProtectedStore {
 public:
  // Loads or creates the key file; throws StorageError naming it when neither works.
  ProtectedStore(std::shared_ptr<IKeyValueStore> store, std::filesystem::path keyFile);
  ~ProtectedStore() override;
  ProtectedStore(const ProtectedStore&) = delete;
  ProtectedStore& operator=(const ProtectedStore&) = delete;

  std::optional<std::string> read(std::string_view key) const override;
  void write(std::string_view key, std::string_view secret) override;
  void erase(std::string_view key) override;

 private:
  std::shared_ptr<IKeyValueStore> store_;
  std::filesystem::path keyFile_;
  unsigned char* key_ = nullptr;  // sodium-guarded memory
};

}  // namespace engine
