#pragma once
// Argon2id password hashes through libsodium's crypto_pwhash_str. The encoded
// hash carries its own parameters, so lowering them (tests) never breaks verifying.
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class PasswordHasher {
 public:
  PasswordHasher(std::uint64_t opsLimit, std::uint64_t memLimitBytes);

  std::string hash(std::string_view password) const;
  bool verify(std::string_view encoded, std::string_view password) const;

 private:
  std::uint64_t opsLimit_;
  std::uint64_t memLimit_;
};

}  // namespace server
