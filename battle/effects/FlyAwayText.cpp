/*
 * Turns its text to a fixed angle, lifts it about 6 units and schedules its own removal.
 */
#include "battle/effects/FlyAwayText.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void FlyAwayText::Start() {
  transform()->SetRotation(Quaternion::Euler(45, 270, 0));  // faces the battle camera
  Destroy(gameObject(), 2);
  // Entry 2 serves both as the sound switch and, read as a float, as the volume.
  if (MUI_data::Get(2))
    if (auto* audio = GetComponent<AudioSource>()) {
      audio->volume = MUI_data::GetFloat(2);
      audio->Play();
    }
}

void FlyAwayText::SetText(std::string text) {
  if (auto* t = GetComponent<TextMesh>()) t->text = std::move(text);
}

// World space keeps the rise vertical; along the object's own axes the 45 degree tilt would slant
// it.
void FlyAwayText::Update() { transform()->Translate({0, 3 * Time::deltaTime(), 0}, Space::World); }

void FlyAwayText::Describe(TypeBuilder<FlyAwayText>& t) {
  t.Message("SetText", &FlyAwayText::SetText);
}
