/*
 * Lists the rebindable actions as cloned text lines and lets the player give one a new key. Start
 * builds the lines, and row i stands for entry i of the list in KeyboardShortcuts. Two quick
 * clicks put a line into editing, held in selectedIndex (negative means none), and Update then
 * waits for a key press. The toolkit's back key is blocked meanwhile; LateUpdate, a cancelling
 * click or OnDisable restores it, and OnDisable also saves the changes.
 */
#include "shell/settings/Window_KeyboardCustomization.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/translation/Trl.h"

using namespace engine;

void Window_KeyboardCustomization::OnEnable() {
  if (GameObject* g = buttonCloseToIngame.Get()) g->SetActive(openingFromShortcut);
  if (GameObject* g = buttonCloseToSettings.Get()) g->SetActive(!openingFromShortcut);
}

void Window_KeyboardCustomization::Start() {
  TextMesh* first = firstLine.Get();
  if (!first) {
    Log::Error("Window_KeyboardCustomization: no firstLine");
    return;
  }
  Transform* ft = first->transform();
  float spacing = 0;
  // The distance between the two template lines places the rest: with the first at y 10 and the
  // next at 9, spacing is -1 and row 3 lands at 7.
  if (TextMesh* next = nextLine.Get()) spacing = next->transform()->position().y - ft->position().y;
  const auto& bindings = KeyboardShortcuts::GetCustomShortcutKeys();
  for (int i = 0; i < static_cast<int>(bindings.size()); ++i) {
    Vector3 pos = ft->position();
    pos.y += static_cast<float>(i) * spacing;
    GameObject* copy = Instantiate(*first->gameObject(), pos, ft->rotation(), ft->parent());
    copy->SendMessage("MUI_SetParam", i, SendMessageOptions::DontRequireReceiver);
    // Stored before UpdateLine runs, since that ignores an index beyond shortcutLines.
    shortcutLines.push_back(copy->GetComponent<TextMesh>());
    UpdateLine(i);
  }
  first->gameObject()->SetActive(false);
  if (TextMesh* next = nextLine.Get()) next->gameObject()->SetActive(false);
}

std::string Window_KeyboardCustomization::LineText(int i) const {
  const auto& bindings = KeyboardShortcuts::GetCustomShortcutKeys();
  if (i < 0 || i >= static_cast<int>(bindings.size())) return "";
  KbdShortcut s = bindings[static_cast<size_t>(i)].shortcut;
  std::string key =
      selectedIndex == i ? Trl::Get("tKeyboardEditingKey") : KeyboardShortcuts::GetKeyName(s);
  return key + "  -  " + Trl::Get("tKbdShortcut_" + KbdShortcutName(s));
}

void Window_KeyboardCustomization::UpdateLine(int i) {
  if (i < 0 || i >= static_cast<int>(shortcutLines.size())) return;
  if (TextMesh* m = shortcutLines[static_cast<size_t>(i)].Get()) {
    m->text = LineText(i);
    m->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

void Window_KeyboardCustomization::UpdateAllLines() {
  for (int i = 0; i < static_cast<int>(shortcutLines.size()); ++i) UpdateLine(i);
}

void Window_KeyboardCustomization::OnClickShortcut(int idx) {
  if (idx < 0 || idx >= static_cast<int>(shortcutLines.size())) return;
  // While a line is being edited, a click on any line only cancels; selectedIndex is cleared first
  // so that LineText shows the key's name again.
  if (selectedIndex >= 0) {
    int was = selectedIndex;
    selectedIndex = -1;
    KeyboardShortcuts::UpdateBackShortcut();
    UpdateLine(was);
    return;
  }
  if (firstClickIndex >= 0) {
    if (Time::time() - firstClickTime < doubleClickTime) {
      selectedIndex = firstClickIndex;
      // Escape may be bound too: it must not close the window meanwhile.
      KeyboardShortcuts::BlockBackShortcut();
      UpdateLine(selectedIndex);
    }
    // Cleared whether or not the second click was in time, so after a slow pair the next click
    // counts as a first one.
    firstClickIndex = -1;
    firstClickTime = 0;
    return;
  }
  firstClickIndex = idx;
  firstClickTime = Time::time();
}

void Window_KeyboardCustomization::Update() {
  if (selectedIndex < 0) return;
  const auto& bindings = KeyboardShortcuts::GetCustomShortcutKeys();
  if (selectedIndex >= static_cast<int>(bindings.size())) return;
  for (int k = 1; k <= static_cast<int>(KeyCode::Mouse6); ++k) {
    KeyCode key = static_cast<KeyCode>(k);
    // The left button is left out because it is what clicks the lines. If several keys go down in
    // one frame, the lowest code wins.
    if (key == KeyCode::Mouse0 || !Input::GetKeyDown(key)) continue;
    KeyboardShortcuts::SetCustomShortcutKey(bindings[static_cast<size_t>(selectedIndex)].shortcut,
                                            key);
    selectedIndex = -1;
    // The key that was just bound went down this frame: the back key comes back after
    // every step of this frame, so a bound Escape does not also close the window.
    KeyboardShortcuts::BlockBackShortcut();
    restoreBackKey_ = true;
    // All lines, because another action may just have lost this key.
    UpdateAllLines();
    return;
  }
}

void Window_KeyboardCustomization::LateUpdate() {
  if (!restoreBackKey_) return;
  restoreBackKey_ = false;
  // A line put into editing in the meantime keeps the back key blocked.
  if (selectedIndex < 0) KeyboardShortcuts::UpdateBackShortcut();
}

void Window_KeyboardCustomization::OnClickReset() {
  KeyboardShortcuts::ResetCustomShortcuts();
  UpdateAllLines();
}

void Window_KeyboardCustomization::OnDisable() {
  openingFromShortcut = false;
  restoreBackKey_ = false;
  // Closing while a line is being edited, or before LateUpdate has run, must not leave the toolkit
  // without its back key.
  KeyboardShortcuts::UpdateBackShortcut();
  KeyboardShortcuts::SaveCustomChanges();
}

void Window_KeyboardCustomization::Describe(TypeBuilder<Window_KeyboardCustomization>& t) {
  t.Field("firstLine", &Window_KeyboardCustomization::firstLine)
      .Field("nextLine", &Window_KeyboardCustomization::nextLine)
      .Field("buttonCloseToSettings", &Window_KeyboardCustomization::buttonCloseToSettings)
      .Field("buttonCloseToIngame", &Window_KeyboardCustomization::buttonCloseToIngame)
      .Field("selectedIndex", &Window_KeyboardCustomization::selectedIndex)
      .Field("firstClickIndex", &Window_KeyboardCustomization::firstClickIndex)
      .Message("OnClickShortcut", &Window_KeyboardCustomization::OnClickShortcut)
      .Message("OnClickReset", &Window_KeyboardCustomization::OnClickReset);
}
