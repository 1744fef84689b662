/*
 * Seals each value before handing it to PlayerPrefs under a prefixed key, and opens it again on
 * every read. Seal and Open both receive the caller's plain key, not the prefixed one, so the two
 * sides must keep using the same form.
 */
#include "engine/io/EncryptedPrefs.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"

namespace engine {

namespace {
// The value under a key, opened; nothing when it is absent or does not open.
std::optional<std::string> Opened(std::string_view key) {
  std::string stored = EncryptedPrefs::StoredKey(key);
  if (!PlayerPrefs::HasKey(stored)) return std::nullopt;
  return SecretStore::Open(key, PlayerPrefs::GetString(stored));
}
}  // namespace

std::string EncryptedPrefs::StoredKey(std::string_view key) {
  return "Encrypted_" + std::string(key);
}

// Opens the value instead of just looking for the key, so HasKey agrees with what GetString can
// return.
bool EncryptedPrefs::HasKey(std::string_view key) { return Opened(key).has_value(); }

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Opened(key).value_or(std::string(defaultValue));
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
  std::string sealed = SecretStore::Seal(key, value);
  // An empty result means sealing failed; returning here leaves any earlier value in place.
  if (sealed.empty()) {
    Log::Error("EncryptedPrefs: cannot seal \"" + std::string(key) + "\"; it is not stored");
    return;
  }
  PlayerPrefs::SetString(StoredKey(key), sealed);
}

void EncryptedPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

void EncryptedPrefs::Save() { PlayerPrefs::Save(); }

}  // namespace engine
