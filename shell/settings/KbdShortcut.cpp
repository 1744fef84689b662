/*
 * Turns an action into its name by indexing a table; the names also serve as member names in the
 * stored JSON and as endings of translation keys, so renaming one loses the player's stored
 * binding and the translated label.
 */
#include "shell/settings/KbdShortcut.h"

#include <array>

std::string KbdShortcutName(KbdShortcut s) {
  // The position is the only link to the enum, so the order must follow its numbers without gaps:
  // SpeedUp is 4 and stands fifth, after None at 0. With fewer names than the fixed size, the rest
  // would be null pointers, from which no string can be made.
  static constexpr std::array<const char*, 25> names = {"None",
                                                        "Back",
                                                        "KeyboardHelp",
                                                        "ShowHidePanel",
                                                        "SpeedUp",
                                                        "SpeedDown",
                                                        "Pause",
                                                        "SpawnMenu",
                                                        "SwitchGrenade",
                                                        "Heal",
                                                        "Upgrade",
                                                        "ScrollLeft",
                                                        "ScrollRight",
                                                        "ScrollUp",
                                                        "ScrollDown",
                                                        "Testing_NextResolution",
                                                        "Testing_TakeScreenshot",
                                                        "Testing_ShowHideUI",
                                                        "Testing_TakeScreenshotAllRes",
                                                        "Testing_MobileScaling",
                                                        "Testing_Cash",
                                                        "Testing_NextWave",
                                                        "Testing_ClearSave",
                                                        "Testing_AllUpdates",
                                                        "Testing_AllUpdatesOff"};
  int i = static_cast<int>(s);
  // Both bounds are checked because the enum can hold any int: 24 gives the last name, 25 gives
  // "25" and -1 gives "-1".
  if (i >= 0 && i < static_cast<int>(names.size())) return names[static_cast<size_t>(i)];
  return std::to_string(i);
}
