#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

// The one unit command menu, shared by every soldier and sentry gun: the throwable
// counters and the upgrade button with its price. Slots: 1 hand grenades, 2 acid
// grenades, 3 upgrade, 4 freeze grenades, 5 molotovs, 6 dynamite (0 is not used).
class SoldierMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> button;
  std::vector<engine::Ref<engine::TextMesh>> text;

  void SetGrenade(int n) { SetCounter(1, n); }
  void SetAcidGrenade(int n) { SetCounter(2, n); }
  void SetFreezeGrenade(int n) { SetCounter(4, n); }
  void SetMolotov(int n) { SetCounter(5, n); }
  void SetDynamite(int n) { SetCounter(6, n); }
  // The upgrade button: hidden for a price of 0 or less, else shows the price label.
  void SetAccuracy(int price);
  // Whether slot i's button is shown.
  bool IsShown(int i) const;

  void Start() override;
  static void Describe(engine::TypeBuilder<SoldierMenu>& t);

 private:
  void SetCounter(int slot, int n);
  engine::GameObject* Button(int slot) const;
};
