/*
 * Encrypts each secret with libsodium's secretbox under a single key and keeps the result as text
 * in an ordinary key-value store. The constructor creates the key file or loads the existing one,
 * so read() and write() can count on a filled key_. A record is the tag followed by base64 of
 * nonce, authentication code and ciphertext; write() builds it and read() takes it apart, giving
 * nullopt when a step fails.
 */
#include "engine/storage/ProtectedStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Logger.h"
#include "engine/storage/DataPaths.h"

namespace engine {

namespace {

// Records carry a tag so that a later format can be told apart.
constexpr std::string_view kTag = "sb1:";

std::string errnoText() { return std::strerror(errno); }

// True only when all n bytes are written; short writes continue and interrupted ones are retried.
bool writeAll(int fd, const unsigned char* data, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Reads exactly crypto_secretbox_KEYBYTES; false for a short or long file.
bool readKey(int fd, unsigned char* key) {
  size_t done = 0;
  unsigned char extra = 0;
  while (done < crypto_secretbox_KEYBYTES) {
    const ssize_t r = ::read(fd, key + done, crypto_secretbox_KEYBYTES - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<size_t>(r);
  }
  // One more read must meet the end of the file; a further byte means the file is too long to be a
  // key.
  return ::read(fd, &extra, 1) == 0;
}

}  // namespace

ProtectedStore::ProtectedStore(std::shared_ptr<IKeyValueStore> store, std::filesystem::path keyFile)
    : store_(std::move(store)), keyFile_(std::move(keyFile)) {
  // Must come before the other libsodium calls. A negative result is failure; 1 means it was
  // initialised already, which is fine.
  if (sodium_init() < 0) throw StorageError("libsodium cannot start");
  key_ = static_cast<unsigned char*>(sodium_malloc(crypto_secretbox_KEYBYTES));
  if (!key_) throw StorageError("cannot allocate the protected store's key");
  if (keyFile_.has_parent_path()) DataPaths::ensureDirectory(keyFile_.parent_path());

  // The second round serves the case where the first moved a damaged file aside, so that a new key
  // can be created in its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_EXCL makes checking and creating one step, so this open cannot truncate a key that exists.
    // EEXIST leads on to loading it.
    int fd = ::open(keyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      crypto_secretbox_keygen(key_);
      const bool ok = writeAll(fd, key_, crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
      // Taken before close() and unlink(), which may overwrite errno.
      const std::string err = errnoText();
      ::close(fd);
      if (!ok) {
        ::unlink(keyFile_.c_str());
        // The destructor does not run when a constructor throws, so the key is freed by hand.
        sodium_free(key_);
        throw StorageError("cannot write key file " + keyFile_.string() + ": " + err);
      }
      logInfo("protected store: new key file {}", keyFile_.string());
      return;
    }
    if (errno != EEXIST) {
      const std::string err = errnoText();
      sodium_free(key_);
      throw StorageError("cannot create key file " + keyFile_.string() + ": " + err);
    }
    fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      const std::string err = errnoText();
      sodium_free(key_);
      throw StorageError("cannot read key file " + keyFile_.string() + ": " + err);
    }
    const bool ok = readKey(fd, key_);
    ::close(fd);
    if (ok) return;
    // A damaged key (for example cut short by a crash while it was made) can
    // open nothing; keep it aside and start over: old secrets read as absent.
    const std::filesystem::path aside = keyFile_.string() + ".damaged";
    logWarn("protected store: key file {} is damaged, moved to {}", keyFile_.string(), aside.string());
    std::error_code ec;
    std::filesystem::rename(keyFile_, aside, ec);
    if (ec) {
      sodium_free(key_);
      throw StorageError("key file " + keyFile_.string() + " is damaged and cannot be moved: " + ec.message());
    }
  }
  sodium_free(key_);
  throw StorageError("cannot set up key file " + keyFile_.string());
}

// sodium_free() also wipes the key from memory before releasing it.
ProtectedStore::~ProtectedStore() { sodium_free(key_); }

std::optional<std::string> ProtectedStore::read(std::string_view key) const {
  if (!store_->hasKey(key)) return std::nullopt;
  const std::string record = store_->getString(key);
  // A value of another type reads as an empty string here and fails the size check, so it counts
  // as absent, like a record with another tag.
  if (record.size() <= kTag.size() || record.compare(0, kTag.size(), kTag) != 0) return std::nullopt;

  // Decoded base64 is shorter than its text, so the record's size is always enough room.
  std::vector<unsigned char> raw(record.size());
  size_t rawLen = 0;
  // The length check keeps the two subtractions below from wrapping around. With a 24-byte nonce
  // and a 16-byte code, 40 bytes is the least and stands for an empty secret. As no end pointer is
  // passed, trailing characters that are not base64 fail too.
  if (sodium_base642bin(raw.data(), raw.size(), record.data() + kTag.size(), record.size() - kTag.size(), nullptr,
                        &rawLen, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      rawLen < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    logWarn("protected store: record \"{}\" is damaged", key);
    return std::nullopt;
  }
  const size_t cipherLen = rawLen - crypto_secretbox_NONCEBYTES;
  std::string plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
  // The authentication code is checked before anything is decrypted, so a wrong key or an altered
  // record fails here and yields no garbage.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), raw.data() + crypto_secretbox_NONCEBYTES,
                                 cipherLen, raw.data(), key_) != 0) {
    logWarn("protected store: record \"{}\" does not open with the current key", key);
    return std::nullopt;
  }
  return plain;
}

void ProtectedStore::write(std::string_view key, std::string_view secret) {
  std::vector<unsigned char> raw(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
  // Each write needs a fresh nonce, since using one twice under the same key breaks the
  // encryption. It is not secret and is stored in front for read().
  randombytes_buf(raw.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(raw.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                        secret.size(), raw.data(), key_);
  std::string record(kTag);
  // The length includes the terminating NUL. A 5-byte secret makes 24 + 16 + 5 = 45 raw bytes, so
  // b64 is 61, the text 60 characters and the record 64 with its tag.
  const size_t b64 = sodium_base64_encoded_len(raw.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string encoded(b64, '\0');
  sodium_bin2base64(encoded.data(), b64, raw.data(), raw.size(), sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(b64 - 1);  // drop the terminating NUL
  record += encoded;
  store_->setString(key, record);
}

void ProtectedStore::erase(std::string_view key) { store_->deleteKey(key); }

}  // namespace engine
