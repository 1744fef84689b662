/*
 * Passes the login keys through to the preferences, except the password, which SetString seals and
 * ReadPassword opens. HasKey and GetString both go through ReadPassword, so a mere query can
 * rewrite a plain stored password in sealed form.
 */
#include "cloudsave/CloudSave_StoreLogin.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"

using namespace engine;

namespace {
bool IsPassword(std::string_view key) { return key == CloudSave_StoreLogin::passwordKey; }

std::optional<std::string> ReadPassword() {
  if (!PlayerPrefs::HasKey(CloudSave_StoreLogin::passwordKey)) return std::nullopt;
  std::string stored = PlayerPrefs::GetString(CloudSave_StoreLogin::passwordKey);
  if (SecretStore::IsSealed(stored))
    return SecretStore::Open(CloudSave_StoreLogin::passwordKey, stored);
  // A plain value from an earlier version: keep it only in the protected form from now on.
  if (!stored.empty()) {
    // SetString seals without reading the old value, so this does not loop back here. If sealing
    // fails it deletes the key: the password is still returned this once and is absent next time.
    CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::passwordKey, stored);
    // Saved at once, because a caller that only reads has no cause to call Save().
    PlayerPrefs::Save();
  }
  return stored;
}
}  // namespace

bool CloudSave_StoreLogin::HasKey(std::string_view key) {
  if (IsPassword(key)) return ReadPassword().has_value();
  return PlayerPrefs::HasKey(key);
}

std::string CloudSave_StoreLogin::GetString(std::string_view key) {
  if (IsPassword(key)) return ReadPassword().value_or("");
  return PlayerPrefs::GetString(key);
}

void CloudSave_StoreLogin::SetString(std::string_view key, std::string_view val) {
  if (!IsPassword(key)) {
    PlayerPrefs::SetString(key, val);
    return;
  }
  std::string sealed = SecretStore::Seal(key, val);
  if (sealed.empty()) {
    // Never in the clear: without a usable key the password is not remembered.
    Log::Error("CloudSave: the password cannot be stored protected and is not remembered");
    // Drops an earlier password too, so it is not read back in place of the new one.
    PlayerPrefs::DeleteKey(key);
    return;
  }
  PlayerPrefs::SetString(key, sealed);
}

int CloudSave_StoreLogin::GetInt(std::string_view key) { return PlayerPrefs::GetInt(key); }
void CloudSave_StoreLogin::SetInt(std::string_view key, int val) { PlayerPrefs::SetInt(key, val); }
void CloudSave_StoreLogin::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void CloudSave_StoreLogin::Save() { PlayerPrefs::Save(); }
