#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The game store: the one access point for the player's progress. On this build it
// passes straight to the stored preferences. On Steam builds (record mode) every key is
// a member of one JSON object under "saveGame", written back 3 s of game time after a
// change, when the component is disabled and after every scene load.
class SaveWrapper : public engine::Component {
 public:
  static constexpr const char* wrapperSaveName = "saveGame";
  // Where an unreadable record is kept aside instead of being overwritten; a second one
  // goes to "saveGame_unreadable2" and so on.
  static constexpr const char* unreadableSaveName = "saveGame_unreadable";
  // The record is flat (one member per key); a stored record nested deeper than this is
  // refused as unreadable before it is parsed.
  static constexpr int maxRecordNesting = 64;

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defval = 0);
  static float GetFloat(std::string_view key, float defval = 0);
  static std::string GetString(std::string_view key, std::string_view defval = "");
  static void SetInt(std::string_view key, int val);
  static void SetFloat(std::string_view key, float val);
  static void SetString(std::string_view key, std::string_view val);
  static void DeleteKey(std::string_view key);
  static void Save();
  static bool IsUseWrapper();

  // The record as JSON text (record mode), for tests and the developer tools.
  static std::string RecordText();
  // Drops the in-memory record, as a new process would start, for tests.
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void LoadWrapper();
  static void StoreWrapper();
  static std::string KeepAside(const std::string& text);
  static inline bool saveChanged = false;
  static inline double saveChangedTime = 0;  // game seconds; 0 = no stamp
  int sceneLoadedToken_ = 0;
};
