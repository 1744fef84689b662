// The key bindings stored as JSON under "shortcuts": loaded, named, saved, loaded again.
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  // No built-in translations: the first lookup would parse English on every input.
  engine::Resources::SetDataPath("/nonexistent");
  engine::PlayerPrefs::SetString(KeyboardShortcuts::shortcutsSaveName, gwfuzz::Text(data, size));
  KeyboardShortcuts::Init();
  std::vector<KbdShortcutCode> loaded = KeyboardShortcuts::GetCustomShortcutKeys();
  for (const KbdShortcutCode& c : loaded) KeyboardShortcuts::GetKeyName(c.shortcut);
  KeyboardShortcuts::SaveCustomShortcuts();
  KeyboardShortcuts::ResetForTests();  // the next run
  KeyboardShortcuts::Init();
  const auto& again = KeyboardShortcuts::GetCustomShortcutKeys();
  gwfuzz::Check(again.size() == loaded.size(), "the bindings changed in number");
  for (size_t i = 0; i < loaded.size() && i < again.size(); ++i)
    gwfuzz::Check(again[i].key == loaded[i].key, "a saved binding reads back differently");
  return 0;
}
