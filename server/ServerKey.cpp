/*
 * Computes keyed hashes with a key drawn at random on construction. loadOrCreate makes that key
 * last across restarts: it either writes the fresh key to a new file or replaces it in memory with
 * the stored one. Losing the file changes later mac results, so hashes kept from before no longer
 * match.
 */
#include "server/ServerKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace server {

ServerKey::ServerKey() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  randombytes_buf(key_.data(), key_.size());
}

ServerKey ServerKey::loadOrCreate(const std::filesystem::path& file) {
  ServerKey k;  // already random: used as is when the file is new
  // O_EXCL makes "create if absent" one atomic step, so an existing key is not overwritten; EEXIST
  // then leads to the read below.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const ssize_t n = ::write(fd, k.key_.data(), k.key_.size());
    const bool ok = n == static_cast<ssize_t>(k.key_.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
      // A partly written file left behind would be found on the next start and rejected as
      // damaged.
      std::filesystem::remove(file);
      throw std::runtime_error(fmt::format("cannot write key file {}", file.string()));
    }
    return k;
  }
  if (errno != EEXIST) throw std::runtime_error(fmt::format("cannot create key file {}: {}", file.string(), std::strerror(errno)));
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(fmt::format("cannot read key file {}: {}", file.string(), std::strerror(errno)));
  const ssize_t n = ::read(fd, k.key_.data(), k.key_.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(k.key_.size()))
    throw std::runtime_error(fmt::format("key file {} is damaged (expected {} bytes)", file.string(), kBytes));
  return k;
}

std::vector<unsigned char> ServerKey::mac(std::string_view message) const {
  // The length is an input to BLAKE2b itself: a shorter output is a different hash, not a prefix
  // of this one.
  std::vector<unsigned char> out(crypto_generichash_BYTES);
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     key_.data(), key_.size());
  return out;
}

}  // namespace server
