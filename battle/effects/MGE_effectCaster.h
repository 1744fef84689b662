#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class Template;
}

// An effect preview (for trying the effect templates, no battle uses it): the pointer
// aims a marker at what it is over, the left button fires the selected muzzle, impact and
// cartridge effects, and the keys w/s, e/d and r/f step through each list.
class MGE_effectCaster : public engine::Component {
 public:
  engine::Ref<engine::GameObject> moveThis;
  engine::Ref<engine::GameObject> muzzleEffectPlace;
  engine::Ref<engine::GameObject> cartridgeEffectPlace;
  std::vector<std::shared_ptr<engine::Template>> muzzleEffect;
  std::vector<std::shared_ptr<engine::Template>> impactEffect;
  std::vector<std::shared_ptr<engine::Template>> cartridgeEffect;
  int muzzleEffectSelected = 0;
  int impactEffectSelected = 0;
  int cartridgeEffectSelected = 0;
  // Objects whose text display names the selection.
  engine::Ref<engine::GameObject> guiMuzzleFireText;
  engine::Ref<engine::GameObject> guiImpactEffectText;
  engine::Ref<engine::GameObject> guiCartridgeEffectText;
  float cooldown = 0;
  float changeCooldown = 0;
  engine::RaycastHit hit;
  int rndNr = 0;

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MGE_effectCaster>& t);

 private:
  void ShowNames();
};
