#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

// The pressed look of a UI button: while held it shrinks, shifts and may show another
// material; disabled it may show a greyed material and stops taking presses.
class MUI_click_Effect : public engine::Component {
 public:
  engine::Vector3 offset{0.05f, -0.07f, 0};
  engine::Vector3 scaleMul{0.95f, 0.95f, 1};
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Material> materialDisabled;
  int SoundNumDown = -1;
  int SoundNumUp = -1;

  engine::Vector3 orgPos{};
  engine::Vector3 orgScale{1, 1, 1};
  std::shared_ptr<engine::Material> orgMaterial;
  std::shared_ptr<engine::Material> orgMaterialDisabled;  // the look before "Disable"
  bool down = false;
  bool disabled = false;

  void Down();
  void Up();
  void Disable();
  void Enable();
  void SetEnabled(bool b);
  void SetDisabled(bool b);
  bool IsEnabled() const { return !disabled; }
  bool IsDisabled() const { return disabled; }

  void OnDisable() override;
  static void Describe(engine::TypeBuilder<MUI_click_Effect>& t);

 private:
  void Release(bool withSound);
};
