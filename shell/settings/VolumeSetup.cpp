/*
 * Sets the volume once, in Awake, loading the settings first if needed; this component does not
 * follow later changes.
 */
#include "shell/settings/VolumeSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void VolumeSetup::Awake() {
  if (!MUI_data::ready) MUI_data::Load();
  if (auto* source = gameObject()->GetComponent<AudioSource>())
    source->volume = MUI_data::GetFloat(1);  // F1: weapon sounds
}
