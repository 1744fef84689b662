/*
 * Finds an action's key in two lists: the player's own, customShortcutKeys, is searched first and
 * the constant table after it. Lookups and rebinding go through Init, which copies the rebindable
 * defaults, lays the stored keys over them and hands the key of Back to the toolkit. Rebinding and
 * resetting change memory only and set changedCustom_; SaveCustomChanges writes them out later.
 */
#include "shell/settings/KeyboardShortcuts.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/translation/Trl.h"
#include "toolkit/MUI_Input.h"

using namespace engine;
using S = KbdShortcut;
using K = KeyCode;

namespace {
// The last column decides which rows are copied into the player's list, and so which actions can
// be rebound and stored.
const std::array<KbdShortcutCode, KeyboardShortcuts::defaultCount> kDefaults = {{
    {S::Back, K::Escape, true},
    {S::KeyboardHelp, K::F1, true},
    {S::ShowHidePanel, K::Tab, true},
    {S::SpeedUp, K::KeypadPlus, true},
    {S::SpeedDown, K::KeypadMinus, true},
    {S::Pause, K::Pause, true},
    {S::SpawnMenu, K::LeftControl, true},
    {S::SwitchGrenade, K::Space, true},
    {S::Heal, K::LeftAlt, true},
    {S::Upgrade, K::Z, true},
    {S::ScrollLeft, K::LeftArrow, true},
    {S::ScrollRight, K::RightArrow, true},
    {S::ScrollUp, K::UpArrow, true},
    {S::ScrollDown, K::DownArrow, true},
    {S::Testing_NextResolution, K::F5, false},
    {S::Testing_TakeScreenshot, K::F6, false},
    {S::Testing_ShowHideUI, K::F7, false},
    {S::Testing_TakeScreenshotAllRes, K::F9, false},
    {S::Testing_MobileScaling, K::F8, false},
    {S::Testing_Cash, K::C, false},
    {S::Testing_NextWave, K::W, false},
    {S::Testing_ClearSave, K::S, false},
    {S::Testing_AllUpdates, K::U, false},
    {S::Testing_AllUpdatesOff, K::Alpha0, false},
}};
}  // namespace

const std::array<KbdShortcutCode, KeyboardShortcuts::defaultCount>&
KeyboardShortcuts::DefaultShortcutKeys() {
  return kDefaults;
}

void KeyboardShortcuts::Init() {
  if (initialized) return;
  // Set before the work, not after: UpdateBackShortcut asks GetKeyCode, which calls Init again and
  // would otherwise recurse without end.
  initialized = true;
  CopyCustomShortcutsFromDefault();
  LoadCustomShortcuts();
  UpdateBackShortcut();
}

void KeyboardShortcuts::CopyCustomShortcutsFromDefault() {
  customShortcutKeys.clear();
  for (const KbdShortcutCode& d : kDefaults)
    if (d.customizable) customShortcutKeys.push_back(d);
}

KeyCode KeyboardShortcuts::GetKeyCode(KbdShortcut shortcut) {
  Init();
  // An unbound action is still found here and returns None, so it does not fall back to its
  // default key.
  for (const KbdShortcutCode& c : customShortcutKeys)
    if (c.shortcut == shortcut) return c.key;
  for (const KbdShortcutCode& d : kDefaults)
    if (d.shortcut == shortcut) return d.key;
  Log::Error("KeyboardShortcuts.GetKey - unknown shortcut " + KbdShortcutName(shortcut));
  return KeyCode::None;
}

bool KeyboardShortcuts::GetKeyDown(KbdShortcut shortcut) {
  KeyCode k = GetKeyCode(shortcut);
  return k != KeyCode::None && Input::GetKeyDown(k);
}

bool KeyboardShortcuts::GetKey(KbdShortcut shortcut) {
  KeyCode k = GetKeyCode(shortcut);
  return k != KeyCode::None && Input::GetKey(k);
}

std::string KeyboardShortcuts::GetKeyName(KbdShortcut shortcut) {
  Init();
  if (shortcut == KbdShortcut::None) return "";
  std::string name = KeyCodeName(GetKeyCode(shortcut));
  std::string key = "tKeyName_" + name;
  if (Trl::Has(key)) return Trl::Get(key);
  // Without a translation, Alpha0 is shown as 0: the five letters of the prefix are cut off.
  if (name.starts_with("Alpha")) return name.substr(5);
  return name;
}

// Hands out the live list, so a key written through this reference skips both the duplicate
// handling and changedCustom_.
std::vector<KbdShortcutCode>& KeyboardShortcuts::GetCustomShortcutKeys() {
  Init();
  return customShortcutKeys;
}

void KeyboardShortcuts::SetCustomShortcutKey(KbdShortcut shortcut, KeyCode key) {
  Init();
  auto own = std::find_if(customShortcutKeys.begin(), customShortcutKeys.end(),
                          [shortcut](const KbdShortcutCode& c) { return c.shortcut == shortcut; });
  // Only rebindable actions take a key; taking it from others first would leave it unbound.
  if (own == customShortcutKeys.end()) return;
  // The action's own entry is cleared here too if it already holds the key, which is why the new
  // key is set after the loop. With the defaults, giving Space to Heal leaves SwitchGrenade at
  // None.
  for (KbdShortcutCode& c : customShortcutKeys)
    if (c.key == key) c.key = KeyCode::None;
  own->key = key;
  UpdateBackShortcut();
  changedCustom_ = true;
}

void KeyboardShortcuts::ResetCustomShortcuts() {
  Init();
  CopyCustomShortcutsFromDefault();
  UpdateBackShortcut();
  changedCustom_ = true;
}

void KeyboardShortcuts::LoadCustomShortcuts() {
  std::string text = PlayerPrefs::GetString(shortcutsSaveName);
  if (text.empty()) return;
  // With exceptions switched off, broken text comes back as a discarded value, and the defaults
  // copied earlier stay in place.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return;
  auto it = j.find("shortcuts");
  if (it == j.end() || !it->is_object()) return;
  // Walks the actions, not the stored members, so unknown names in the text are ignored, and an
  // action whose member is missing or not an integer keeps its default.
  for (KbdShortcutCode& c : customShortcutKeys) {
    auto m = it->find(KbdShortcutName(c.shortcut));
    if (m == it->end() || !m->is_number_integer()) continue;
    auto v = m->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
    c.key = static_cast<KeyCode>(static_cast<int>(v));
  }
}

std::string KeyboardShortcuts::ShortcutsJson() {
  Init();
  // Members in action order, so the text reads like the table of actions.
  nlohmann::ordered_json keys = nlohmann::ordered_json::object();
  for (const KbdShortcutCode& c : customShortcutKeys)
    keys[KbdShortcutName(c.shortcut)] = static_cast<int>(c.key);
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  root["shortcuts"] = std::move(keys);
  return root.dump();
}

void KeyboardShortcuts::SaveCustomShortcuts() {
  PlayerPrefs::SetString(shortcutsSaveName, ShortcutsJson());
  PlayerPrefs::Save();
}

void KeyboardShortcuts::SaveCustomChanges() {
  Init();
  // Nothing is written unless a key was set or the bindings were reset since the last call.
  if (!changedCustom_) return;
  changedCustom_ = false;
  SaveCustomShortcuts();
}

void KeyboardShortcuts::UpdateBackShortcut() { SetToolkitBackKey(GetKeyCode(KbdShortcut::Back)); }

// Only the toolkit's copy is cleared; the binding of Back stays, and UpdateBackShortcut hands it
// over again.
void KeyboardShortcuts::BlockBackShortcut() { SetToolkitBackKey(KeyCode::None); }

void KeyboardShortcuts::SetToolkitBackKey(KeyCode key) { MUI_Input::backKeyCode = key; }

KeyCode KeyboardShortcuts::ToolkitBackKey() { return MUI_Input::backKeyCode; }

void KeyboardShortcuts::ResetForTests() {
  customShortcutKeys.clear();
  initialized = false;
  changedCustom_ = false;
}
