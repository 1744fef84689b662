#include "engine/io/EncryptedPrefs.h"

#include "engine/io/PlayerPrefs.h"

namespace engine {

std::string EncryptedPrefs::StoredKey(std::string_view key) {
  return "Encrypted_" + std::string(key);
}

bool EncryptedPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(StoredKey(key)); }

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return PlayerPrefs::GetString(StoredKey(key), defaultValue);
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
  PlayerPrefs::SetString(StoredKey(key), value);
}

void EncryptedPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(StoredKey(key)); }

void EncryptedPrefs::Save() { PlayerPrefs::Save(); }

}  // namespace engine
