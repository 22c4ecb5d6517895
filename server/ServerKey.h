#pragma once
// The server's private key for keyed hashes (SMS codes are stored only as a
// BLAKE2b MAC under it: a six-digit code hashed without a key is trivially reversed).
// Kept in the data directory, created 0600; in memory when there is no data directory.
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace server {

class ServerKey {
 public:
  static constexpr std::size_t kBytes = 32;

  // Random key that lives only as long as the object.
  ServerKey();
  // Reads the key file, creating it on first use.
  static ServerKey loadOrCreate(const std::filesystem::path& file);

  std::vector<unsigned char> mac(std::string_view message) const;

 private:
  std::array<unsigned char, kBytes> key_{};
};

}  // namespace server
