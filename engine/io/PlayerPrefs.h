#pragma once
// IO module: stored preferences, the device profile and the application (data folder,
// quit, links).
#include <string>
#include <string_view>

namespace engine {

// The engine's stored preferences: int, float and text values by key, kept in memory and
// written to an SQLite file in the persistent-data folder by Save (one transaction).
// Reading a key as another kind than it was stored gives the default.
class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  enum class Kind { None, Int, Float, String };
  // The kind a key was stored as; None when it is absent.
  static Kind KindOf(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the pending changes to disk.
  static void Save();

  // Opens the store file in the persistent-data folder (done on first use). Tests reopen
  // after changing the folder to see what another run would read.
  static void Open();
  static void Close();  // saves, then forgets the in-memory copy
  static const char* kFileName;
  // Number of Save calls that wrote to disk, for tests of write-back policies.
  static int flushCount();
  // Closes the store (saving it) and sets the flush count back to zero.
  static void Reset();
};

}  // namespace engine
