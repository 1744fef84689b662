/*
 * Keeps a shared count per commander kind and derives the bonuses from whether that count is above
 * zero, so a second commander of a kind adds nothing. Each Add needs one matching Remove.
 */
#include "battle/units/Commander.h"

#include "battle/control/TeamManager.h"

namespace {
size_t Index(CommanderType kind) {
  int i = static_cast<int>(kind);
  // A kind outside the enum, such as 7, falls into slot 0 instead of indexing past the array.
  return i >= 0 && i < static_cast<int>(CommanderType::num) ? static_cast<size_t>(i) : 0;
}
}  // namespace

void Commander::Add(CommanderType kind) {
  ++count[Index(kind)];
  TeamManager::updateMembersNow = true;
}

void Commander::Remove(CommanderType kind) {
  --count[Index(kind)];
  TeamManager::updateMembersNow = true;
}

bool Commander::Lives(CommanderType kind) { return count[Index(kind)] > 0; }
int Commander::AddRank() { return Lives(CommanderType::addRank) ? 1 : 0; }
float Commander::ExplMul() { return Lives(CommanderType::addExplosives) ? 2.0f : 1.0f; }
float Commander::ElectricMul() { return Lives(CommanderType::addElectric) ? 2.0f : 1.0f; }
float Commander::HealPriceMul() { return Lives(CommanderType::medic) ? 0.5f : 1.0f; }
bool Commander::Medic() { return Lives(CommanderType::medic); }
