/*
 * Holds one RSA key pair in an OpenSSL EVP_PKEY and turns text into base64 of OAEP blocks and
 * back. A key comes either fresh from generate() or from loadOrCreate(), which first tries to
 * create the PEM file and reads the existing one when that reports EEXIST. Encryption cuts the
 * text into blocks, joins the encrypted blocks and encodes them; decryption walks the same steps
 * backwards. Setup and encryption report failure by throwing, while decryption answers nullopt and
 * publicKeyPem() an empty string.
 */
#include "engine/host/HostRsaKey.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/log/Logger.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrivateFile.h"

namespace engine {

// Owns the key. EVP_PKEY_free accepts null, so an Impl whose key was never set, as after a throw
// in generateKey(), is destroyed without a special case.
struct HostRsaKey::Impl {
  EVP_PKEY* key = nullptr;
  ~Impl() { EVP_PKEY_free(key); }
};

namespace {

constexpr int kBits = 2048;
// OAEP with SHA-1 leaves k - 2*20 - 2 bytes of room per block.
constexpr size_t kOaepOverhead = 2 * 20 + 2;

// Takes the oldest entry off this thread's OpenSSL error queue, so it has to be called right after
// the failing call and gives a different text when called twice.
std::string sslError() {
  const unsigned long e = ERR_get_error();
  if (e == 0) return "unknown OpenSSL error";
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return buf;
}

EVP_PKEY* generateKey() {
  EVP_PKEY* key = EVP_RSA_gen(kBits);
  if (!key) throw std::runtime_error("RSA key generation failed: " + sslError());
  return key;
}

std::string toPem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio || PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    BIO_free(bio);
    throw std::runtime_error("RSA key export failed: " + sslError());
  }
  // The bytes belong to the BIO, so they are copied into the string before BIO_free.
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(bio);
  return pem;
}

// Returns null on a parse failure and leaves the OpenSSL errors queued; the caller owns the key it
// gets.
EVP_PKEY* fromPem(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(bio);
  return key;
}

std::string base64(const std::vector<unsigned char>& bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, which resize then cuts off.
  // 256 bytes need 4 * 86 = 344 characters, so 345 are reserved.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out(3 * text.size() / 4 + 1);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  size_t len = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (!text.empty() && text.back() == '=') --len;
  // Each '=' stands for one counted zero byte: "QQ==" decodes to a count of 3, both checks take
  // one off and a single byte is left.
  if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
  out.resize(len);
  return out;
}

// Gives a context ready for one direction, or null with the errors still queued, which
// encryptToBase64() turns into its message. The caller frees it.
EVP_PKEY_CTX* oaepContext(EVP_PKEY* key, bool encrypt) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  if (!ctx) return nullptr;
  const int init = encrypt ? EVP_PKEY_encrypt_init(ctx) : EVP_PKEY_decrypt_init(ctx);
  if (init != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) != 1 || EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) != 1) {
    EVP_PKEY_CTX_free(ctx);
    return nullptr;
  }
  return ctx;
}

}  // namespace

HostRsaKey::HostRsaKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HostRsaKey::~HostRsaKey() = default;

std::shared_ptr<HostRsaKey> HostRsaKey::generate() {
  auto impl = std::make_unique<Impl>();
  impl->key = generateKey();
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<HostRsaKey>(new HostRsaKey(std::move(impl)));
}

std::shared_ptr<HostRsaKey> HostRsaKey::loadOrCreate(const std::filesystem::path& file) {
  DataPaths::ensureDirectory(file.parent_path());
  auto impl = std::make_unique<Impl>();
  // The second round is for a file that was found damaged and moved away: it creates a new key at
  // the path that is now free.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int error = PrivateFile::createNew(file, [&impl] {
      // Keeping the key in impl while its PEM text is returned for writing makes the key in memory
      // the same one as in the file.
      impl->key = generateKey();
      return toPem(impl->key);
    });
    if (error == 0) return std::shared_ptr<HostRsaKey>(new HostRsaKey(std::move(impl)));
    if (error != EEXIST) throw std::runtime_error("cannot create host key " + file.string() + ": " + std::strerror(error));

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read host key " + file.string() + ": " + std::strerror(errno));
    std::string pem;
    char buf[4096];
    for (;;) {
      const ssize_t r = ::read(fd, buf, sizeof buf);
      // A signal can interrupt read() before any byte arrives; that is not the end of the file.
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      pem.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    impl->key = fromPem(pem);
    if (impl->key) return std::shared_ptr<HostRsaKey>(new HostRsaKey(std::move(impl)));
    // Drops the errors of the failed parse, or a later sslError() would report them for an
    // unrelated failure.
    ERR_clear_error();
    // Only this host uses the key, so a damaged one (say, cut short while it
    // was written) is kept aside and replaced rather than stopping the game.
    const std::filesystem::path aside = file.string() + ".damaged";
    logWarn("host key {} is not a PEM private key, moved to {}", file.string(), aside.string());
    std::error_code ec;
    // rename() replaces an earlier ".damaged" file, so just the latest one is kept.
    std::filesystem::rename(file, aside, ec);
    if (ec) throw std::runtime_error("host key " + file.string() + " is damaged and cannot be moved: " + ec.message());
  }
  throw std::runtime_error("cannot set up host key " + file.string());
}

std::string HostRsaKey::encryptToBase64(std::string_view plain) const {
  EVP_PKEY_CTX* ctx = oaepContext(impl_->key, true);
  if (!ctx) throw std::runtime_error("RSA setup failed: " + sslError());
  const size_t blockOut = static_cast<size_t>(EVP_PKEY_get_size(impl_->key));
  // For 2048 bits a block is 256 bytes and takes 256 - 42 = 214 bytes of text. A text of 300 bytes
  // becomes blocks of 214 and 86, giving 512 bytes and 684 base64 characters.
  const size_t blockIn = blockOut - kOaepOverhead;
  std::vector<unsigned char> out;
  size_t pos = 0;
  // The body runs at least once, so an empty text still yields one encrypted block, which
  // decryptFromBase64() needs since it rejects empty input.
  do {
    const size_t n = std::min(blockIn, plain.size() - pos);
    // Goes in as the room available and comes back as the length written.
    size_t outLen = blockOut;
    const size_t at = out.size();
    out.resize(at + blockOut);
    if (EVP_PKEY_encrypt(ctx, out.data() + at, &outLen, reinterpret_cast<const unsigned char*>(plain.data()) + pos, n) != 1) {
      EVP_PKEY_CTX_free(ctx);
      throw std::runtime_error("RSA encryption failed: " + sslError());
    }
    out.resize(at + outLen);
    pos += n;
  } while (pos < plain.size());
  EVP_PKEY_CTX_free(ctx);
  return base64(out);
}

std::optional<std::string> HostRsaKey::decryptFromBase64(std::string_view cipher) const {
  auto bytes = unbase64(cipher);
  const size_t block = static_cast<size_t>(EVP_PKEY_get_size(impl_->key));
  // Encrypted text is a whole number of blocks, so any other length is refused before the key is
  // used.
  if (!bytes || bytes->empty() || bytes->size() % block != 0) return std::nullopt;
  EVP_PKEY_CTX* ctx = oaepContext(impl_->key, false);
  if (!ctx) return std::nullopt;
  std::string plain;
  std::vector<unsigned char> buf(block);
  for (size_t pos = 0; pos < bytes->size(); pos += block) {
    // Reset for each block, because the previous call overwrote it with the length of its text.
    size_t outLen = buf.size();
    if (EVP_PKEY_decrypt(ctx, buf.data(), &outLen, bytes->data() + pos, block) != 1) {
      EVP_PKEY_CTX_free(ctx);
      ERR_clear_error();
      // One bad block discards the text of the blocks before it; a partial result is never
      // returned.
      return std::nullopt;
    }
    plain.append(reinterpret_cast<const char*>(buf.data()), outLen);
  }
  EVP_PKEY_CTX_free(ctx);
  return plain;
}

std::string HostRsaKey::publicKeyPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio || PEM_write_bio_PUBKEY(bio, impl_->key) != 1) {
    BIO_free(bio);
    return {};
  }
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(bio);
  return pem;
}

}  // namespace engine
