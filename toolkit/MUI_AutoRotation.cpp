/*
 * Polls the device orientation each frame and, when it differs from the last one seen, turns the
 * screen to match if the flag for that direction allows it. Start applies the current orientation
 * once without waiting for a change.
 */
#include "toolkit/MUI_AutoRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void MUI_AutoRotation::Start() {
  DontDestroyOnLoad(gameObject());
  AdjustOrientation();
}

void MUI_AutoRotation::Update() {
  if (Screen::deviceOrientation() != orientation) AdjustOrientation();
}

void MUI_AutoRotation::AdjustOrientation() {
  // Stored before the early exit and the allowed test, so a direction that is refused is handled
  // once and not on every frame. Flags changed later therefore take effect at the next turn or
  // direct call.
  orientation = Screen::deviceOrientation();
  ScreenOrientation target;
  bool allowed;
  switch (orientation) {
    case DeviceOrientation::Portrait:
      target = ScreenOrientation::Portrait;
      allowed = portrait;
      break;
    case DeviceOrientation::PortraitUpsideDown:
      target = ScreenOrientation::PortraitUpsideDown;
      allowed = portraitUpsideDown;
      break;
    case DeviceOrientation::LandscapeLeft:
      target = ScreenOrientation::LandscapeLeft;
      allowed = landscapeLeft;
      break;
    case DeviceOrientation::LandscapeRight:
      target = ScreenOrientation::LandscapeRight;
      allowed = landscapeRight;
      break;
    default:
      return;  // face up, face down or unknown: keep the screen as it is
  }
  if (allowed && Screen::orientation() != target) Screen::SetOrientation(target);
}

void MUI_AutoRotation::Describe(TypeBuilder<MUI_AutoRotation>& t) {
  t.Field("landscapeRight", &MUI_AutoRotation::landscapeRight)
      .Field("landscapeLeft", &MUI_AutoRotation::landscapeLeft)
      .Field("portrait", &MUI_AutoRotation::portrait)
      .Field("portraitUpsideDown", &MUI_AutoRotation::portraitUpsideDown);
}
