#include "engine/io/EncryptedPrefs.h"

#include <optional>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"

namespace engine {

namespace {
// The plain value, or nothing when the stored one is missing or does not open.
std::optional<std::string> Read(std::string_view key) {
  std::string stored = EncryptedPrefs::StoredKey(key);
  if (!PlayerPrefs::HasKey(stored)) return std::nullopt;
  return SecretStore::Open(stored, PlayerPrefs::GetString(stored));
}
}  // namespace

std::string EncryptedPrefs::StoredKey(std::string_view key) {
  return "Encrypted_" + std::string(key);
}

bool EncryptedPrefs::HasKey(std::string_view key) { return Read(key).has_value(); }

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read(key).value_or(std::string(defaultValue));
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
  std::string stored = StoredKey(key);
  std::string sealed = SecretStore::Seal(stored, value);
  if (sealed.empty())
    PlayerPrefs::DeleteKey(stored);  // no key can be made: the value is not kept
  else
    PlayerPrefs::SetString(stored, sealed);
}

void EncryptedPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

void EncryptedPrefs::Save() { PlayerPrefs::Save(); }

}  // namespace engine
