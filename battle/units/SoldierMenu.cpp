/*
 * Shows or hides the menu's buttons as counts and prices arrive by message, and writes the numbers
 * beside them. A slot number indexes both lists, and a missing entry is skipped.
 */
#include "battle/units/SoldierMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "shell/widgets/SetupText.h"

using namespace engine;

namespace {
constexpr int upgradeSlot = 3;

// Finds the SetupText on the same object as the upgrade slot's TextMesh; null when the list is too
// short or either is absent, so callers test it.
SetupText* PriceLabel(const std::vector<Ref<TextMesh>>& text) {
  if (text.size() <= upgradeSlot) return nullptr;
  TextMesh* tm = text[upgradeSlot].Get();
  return tm ? tm->gameObject()->GetComponent<SetupText>() : nullptr;
}
}  // namespace

GameObject* SoldierMenu::Button(int slot) const {
  return slot >= 0 && slot < static_cast<int>(button.size())
             ? button[static_cast<size_t>(slot)].Get()
             : nullptr;
}

// Reads the button's own active flag, whatever the state of its parents.
bool SoldierMenu::IsShown(int slot) const {
  GameObject* b = Button(slot);
  return b && b->activeSelf();
}

void SoldierMenu::SetCounter(int slot, int n) {
  GameObject* b = Button(slot);
  // A count of zero or less hides the button and leaves its old number in the text.
  if (n <= 0) {
    if (b) b->SetActive(false);
    return;
  }
  if (slot < static_cast<int>(text.size()))
    if (TextMesh* tm = text[static_cast<size_t>(slot)].Get()) tm->text = std::to_string(n);
  if (b) b->SetActive(true);
}

void SoldierMenu::SetAccuracy(int price) {
  GameObject* b = Button(upgradeSlot);
  if (price <= 0) {
    if (b) b->SetActive(false);
    return;
  }
  if (b) b->SetActive(true);
  if (SetupText* label = PriceLabel(text)) label->SetPrice(price);
}

void SoldierMenu::Start() {
  // The upgrade price is coloured by what the team can spend.
  if (SetupText* label = PriceLabel(text)) label->SetTeam(GameObject::Find("Team"));
}

void SoldierMenu::Describe(TypeBuilder<SoldierMenu>& t) {
  // Messages are found by these strings, so renaming one breaks senders that use it.
  t.Field("button", &SoldierMenu::button)
      .Field("text", &SoldierMenu::text)
      .Message("SetGrenade", &SoldierMenu::SetGrenade)
      .Message("SetAcidGrenade", &SoldierMenu::SetAcidGrenade)
      .Message("SetFreezeGrenade", &SoldierMenu::SetFreezeGrenade)
      .Message("SetMolotov", &SoldierMenu::SetMolotov)
      .Message("SetDynamite", &SoldierMenu::SetDynamite)
      .Message("SetAccuracy", &SoldierMenu::SetAccuracy);
}
