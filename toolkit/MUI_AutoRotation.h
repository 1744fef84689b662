#pragma once
#include "engine/core/Component.h"
#include "engine/render/Screen.h"

// Turns the screen to follow how the device is held, among the allowed orientations.
// Lives across scene loads.
class MUI_AutoRotation : public engine::Component {
 public:
  engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;  // last seen
  bool landscapeRight = true;
  bool landscapeLeft = true;
  bool portrait = false;
  bool portraitUpsideDown = false;

  void AdjustOrientation();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_AutoRotation>& t);
};
