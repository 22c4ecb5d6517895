#pragma once
// The simulated host's own RSA key pair (2048 bits). It is generated on first
// use and kept as a PEM file created with mode 0600 beside the protected
// store's key; later runs load it. Encryption is RSA-OAEP (SHA-1, as Java's
// "RSA/ECB/OAEPWithSHA-1AndMGF1Padding"); a text longer than one block is
// encrypted block by block and the blocks are joined before base64.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class HostRsaKey {
 public:
  // Loads the key file, or creates it when absent. Throws std::runtime_error naming the file.
  static std::shared_ptr<HostRsaKey> loadOrCreate(const std::filesystem::path& file);
  // A fresh key that lives only in memory (tests).
  static std::shared_ptr<HostRsaKey> generate();
  ~HostRsaKey();
  HostRsaKey(const HostRsaKey&) = delete;
  HostRsaKey& operator=(const HostRsaKey&) = delete;

  std::string encryptToBase64(std::string_view plain) const;
  // nullopt when the text is not base64 or does not decrypt under this key.
  std::optional<std::string> decryptFromBase64(std::string_view cipher) const;
  std::string publicKeyPem() const;

 private:
  struct Impl;
  explicit HostRsaKey(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
