/*
 * Hashes the bytes in one libsodium call and writes the digest as text.
 */
#include "engine/text/Sha256.h"

#include <sodium.h>

namespace engine {

std::string Sha256::hex(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // The extra byte holds the closing zero, which the returned string leaves out.
  char text[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(text, sizeof text, digest, sizeof digest);
  return std::string(text, crypto_hash_sha256_BYTES * 2);
}

}  // namespace engine
