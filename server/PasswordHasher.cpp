/*
 * Turns passwords into self-describing hash strings and checks them later. The constructor raises
 * cost limits below the library's minimum and initialises libsodium, so both methods can rely on
 * it being ready.
 */
#include "server/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace server {

PasswordHasher::PasswordHasher(std::uint64_t opsLimit, std::uint64_t memLimitBytes)
    : opsLimit_(opsLimit < crypto_pwhash_OPSLIMIT_MIN ? crypto_pwhash_OPSLIMIT_MIN : opsLimit),
      memLimit_(memLimitBytes < crypto_pwhash_MEMLIMIT_MIN ? crypto_pwhash_MEMLIMIT_MIN : memLimitBytes) {
  // A repeated initialisation returns 1, which is not an error, so several objects can be built.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::string PasswordHasher::hash(std::string_view password) const {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), opsLimit_, static_cast<std::size_t>(memLimit_)) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  // The buffer is zero-terminated, so the string ends there instead of carrying the padding.
  return std::string(out);
}

bool PasswordHasher::verify(std::string_view encoded, std::string_view password) const {
  const std::string z(encoded);  // needs a terminated string
  return crypto_pwhash_str_verify(z.c_str(), password.data(), password.size()) == 0;
}

}  // namespace server
