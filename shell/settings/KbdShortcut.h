#pragma once
#include <string>

#include "engine/input/KeyCode.h"

// The keyboard actions of the game. The numbers are fixed: 1 to 14 can be rebound by the
// player, 15 to 24 are developer actions with a default key only.
enum class KbdShortcut : int {
  None = 0,
  Back = 1,
  KeyboardHelp = 2,
  ShowHidePanel = 3,
  SpeedUp = 4,
  SpeedDown = 5,
  Pause = 6,
  SpawnMenu = 7,
  SwitchGrenade = 8,
  Heal = 9,
  Upgrade = 10,
  ScrollLeft = 11,
  ScrollRight = 12,
  ScrollUp = 13,
  ScrollDown = 14,
  Testing_NextResolution = 15,
  Testing_TakeScreenshot = 16,
  Testing_ShowHideUI = 17,
  Testing_TakeScreenshotAllRes = 18,
  Testing_MobileScaling = 19,
  Testing_Cash = 20,
  Testing_NextWave = 21,
  Testing_ClearSave = 22,
  Testing_AllUpdates = 23,
  Testing_AllUpdatesOff = 24,
};

// The action's name as written in code and in the stored bindings ("SpeedUp"); the number
// as text for a value outside the list.
std::string KbdShortcutName(KbdShortcut s);

// One binding of an action to a key.
struct KbdShortcutCode {
  KbdShortcut shortcut = KbdShortcut::None;
  engine::KeyCode key = engine::KeyCode::None;
  bool customizable = false;

  KbdShortcutCode() = default;
  KbdShortcutCode(KbdShortcut s, engine::KeyCode k, bool c)
      : shortcut(s), key(k), customizable(c) {}
};
