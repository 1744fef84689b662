/*
 * Seals and opens short texts with OpenSSL's AES-256-GCM, under one key kept per data folder. Both
 * directions get the key through Key(), which loads it into a process-wide cache. Only sealing may
 * create the key file; opening treats a missing key as a value that cannot be read. A sealed text
 * is the prefix followed by Base64 of nonce, ciphertext and tag, in that order, and the two sides
 * must agree on it.
 */
#include "engine/io/SecretStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace engine {

namespace {
constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

struct KeyCache {
  std::string folder;  // the data folder the key belongs to
  std::string key;     // empty: not loaded
};
KeyCache& Cache() {
  static KeyCache c;
  return c;
}

std::string KeyPath() {
  return Application::persistentDataPath() + "/" + SecretStore::kKeyFileName;
}

std::string ReadKeyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  // One byte more than a key, so that a longer file shows: a 33-byte file reads as 33 and is
  // refused, not cut to 32.
  std::string key(kKeySize + 1, '\0');
  ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(kKeySize)) return {};
  key.resize(kKeySize);
  return key;
}

// The key of this installation; with `create`, made when the folder has none.
const std::string& Key(bool create) {
  KeyCache& c = Cache();
  const std::string& folder = Application::persistentDataPath();
  // A changed data folder drops the cached key, as texts sealed there need that folder's own key.
  if (c.folder != folder) c = {folder, {}};
  if (!c.key.empty() || folder.empty()) return c.key;
  std::string path = KeyPath();
  c.key = ReadKeyFile(path);
  if (!c.key.empty() || !create) return c.key;
  std::string fresh(kKeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeySize) != 1) return c.key;
  // A new file only: never replace a key that another run may have written meanwhile.
  int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  // Also reached when the file exists but has a wrong length; it is left alone and the key stays
  // empty.
  if (fd < 0) {
    c.key = ReadKeyFile(path);
    if (c.key.empty()) Log::Error("SecretStore: cannot create the key file");
    return c.key;
  }
  bool ok = ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size());
  // The key is cached only once it is on disk, since anything sealed with a lost key could never
  // be opened.
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  // A partial file left behind would make O_EXCL fail on every later attempt.
  if (!ok) {
    ::unlink(path.c_str());
    Log::Error("SecretStore: cannot write the key file");
    return c.key;
  }
  c.key = fresh;
  return c.key;
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;
const unsigned char* U(const char* p) { return reinterpret_cast<const unsigned char*>(p); }
unsigned char* U(char* p) { return reinterpret_cast<unsigned char*>(p); }
}  // namespace

std::string SecretStore::Seal(std::string_view purpose, std::string_view plain) {
  const std::string& key = Key(true);
  if (key.empty()) return {};
  std::string nonce(kNonceSize, '\0');
  // GCM needs a new nonce for each message under the same key.
  if (RAND_bytes(U(nonce.data()), kNonceSize) != 1) return {};
  Ctx ctx(EVP_CIPHER_CTX_new());
  std::string out(plain.size() + kTagSize, '\0');
  int len = 0, fin = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key.data()),
                                 U(nonce.data())) != 1)
    return {};
  // With no output buffer the purpose is authenticated but not encrypted. The second call
  // overwrites len, so it counts ciphertext only.
  if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(purpose.data()),
                        static_cast<int>(purpose.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), U(out.data()), &len, U(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), U(out.data()) + len, &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                          U(out.data()) + plain.size()) != 1)
    return {};
  return std::string(kPrefix) + Base64::Encode(nonce + out);
}

std::optional<std::string> SecretStore::Open(std::string_view purpose, std::string_view sealed) {
  if (!IsSealed(sealed)) return std::nullopt;
  auto raw = Base64::Decode(sealed.substr(std::string_view(kPrefix).size()));
  if (!raw || raw->size() < kNonceSize + kTagSize) return std::nullopt;
  const std::string& key = Key(false);
  if (key.empty()) return std::nullopt;
  // For an 8-byte text raw holds 36 bytes: 36 - 12 - 16 = 8, and the tag starts at 20. Exactly 28
  // bytes is an empty text, distinct from nullopt.
  size_t n = raw->size() - kNonceSize - kTagSize;
  std::string plain(n, '\0');
  std::string tag = raw->substr(kNonceSize + n);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0, fin = 0;
  // The final call checks the tag, so the tag must be set before it and plain must not be used
  // until it succeeds.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key.data()), U(raw->data())) !=
          1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(purpose.data()),
                        static_cast<int>(purpose.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), U(plain.data()), &len, U(raw->data()) + kNonceSize,
                        static_cast<int>(n)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), U(plain.data()) + len, &fin) != 1)
    return std::nullopt;
  return plain;
}

bool SecretStore::IsSealed(std::string_view text) { return text.starts_with(kPrefix); }

void SecretStore::ResetState() { Cache() = {}; }

}  // namespace engine
