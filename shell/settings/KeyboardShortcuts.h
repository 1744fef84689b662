#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "shell/settings/KbdShortcut.h"

// The key of every keyboard action: a fixed default table and the player's own keys for
// the fourteen rebindable actions, stored as JSON under the stored preference
// "shortcuts". The toolkit's back key follows the binding of Back.
class KeyboardShortcuts {
 public:
  static constexpr const char* shortcutsSaveName = "shortcuts";
  static constexpr int defaultCount = 24;

  static void Init();
  // The key of the action: its custom binding, else its default; None with an error line
  // for an action in neither.
  static engine::KeyCode GetKeyCode(KbdShortcut shortcut);
  static bool GetKeyDown(KbdShortcut shortcut);
  static bool GetKey(KbdShortcut shortcut);
  // The bound key's name as the player reads it ("tKeyName_" + name when translated).
  static std::string GetKeyName(KbdShortcut shortcut);
  static std::vector<KbdShortcutCode>& GetCustomShortcutKeys();
  static const std::array<KbdShortcutCode, defaultCount>& DefaultShortcutKeys();
  // Binds the key to a rebindable action; any other action holding the key loses it.
  static void SetCustomShortcutKey(KbdShortcut shortcut, engine::KeyCode key);
  static void ResetCustomShortcuts();
  static void CopyCustomShortcutsFromDefault();
  static void LoadCustomShortcuts();
  static void SaveCustomShortcuts();
  static void SaveCustomChanges();
  static void UpdateBackShortcut();
  static void BlockBackShortcut();

  // The stored text of the current bindings (compact JSON).
  static std::string ShortcutsJson();
  static bool changedCustom() { return changedCustom_; }
  // The back key as the toolkit currently has it.
  static engine::KeyCode ToolkitBackKey();
  // Back to the state of a fresh process, for tests.
  static void ResetForTests();

 private:
  static void SetToolkitBackKey(engine::KeyCode key);
  static inline std::vector<KbdShortcutCode> customShortcutKeys;
  static inline bool initialized = false;
  static inline bool changedCustom_ = false;
};
