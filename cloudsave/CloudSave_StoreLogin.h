#pragma once
#include <string>
#include <string_view>

// The stored login keys over the engine's stored preferences. The password key is kept
// encrypted at rest (a plain value of an earlier version is read once and stored again
// encrypted); a stored password that no longer decrypts reads as absent.
class CloudSave_StoreLogin {
 public:
  static constexpr const char* emailKey = "CloudSave_email";
  static constexpr const char* passwordKey = "CloudSave_password";

  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view val);
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int val);
  static void DeleteKey(std::string_view key);
  static void Save();
};
