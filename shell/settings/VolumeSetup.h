#pragma once
#include "engine/core/Component.h"

// Gives the audio source on its object the weapon-sound volume of the settings.
class VolumeSetup : public engine::Component {
 public:
  void Awake() override;
  static void Describe(engine::TypeBuilder<VolumeSetup>&) {}
};
