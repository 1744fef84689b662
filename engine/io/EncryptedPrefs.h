#pragma once
#include <string>
#include <string_view>

namespace engine {

// Preferences kept encrypted at rest, for values a player should not edit by hand (the
// times of the last rewarded videos). Each value is sealed with the installation's
// secret key and kept in the stored preferences under a key of its own; a value that
// does not open reads as absent.
class EncryptedPrefs {
 public:
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Writes the pending changes to disk.
  static void Save();
  // The stored-preference key that holds a value.
  static std::string StoredKey(std::string_view key);
};

}  // namespace engine
