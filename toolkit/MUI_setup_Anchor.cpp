/*
 * Shifts an object laid out for a 4:3 screen sideways to suit the real screen shape and safe area.
 * Awake records the design position and the screen state, and UpdatePos computes from that record,
 * so running it again does not add up. Update polls the screen and calls UpdatePos again after a
 * change has settled.
 */
#include "toolkit/MUI_setup_Anchor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// The 4:3 design frame is 4/3 of the orthographic size wide on each side of the camera.
constexpr float kDesignHalfWidth = 4.0f / 3.0f;
constexpr float kEdgeTolerance = 0.05f;
constexpr int kCheckPeriod = 30;  // frames

// Screen width relative to 4:3: 1600 x 1200 gives 1 and 1920 x 1080 gives about 1.33. A height of
// zero counts as 4:3.
float ScreenRatio() {
  int h = Screen::height();
  return h > 0 ? static_cast<float>(Screen::width()) * 0.75f / static_cast<float>(h) : 1.0f;
}
}  // namespace

void MUI_setup_Anchor::Awake() {
  if (hideOnStart)
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
  // The editor's grab handle has no use at run time.
  if (Component* handle = gameObject()->GetComponent("SphereCollider")) Destroy(handle);

  Transform* parent = transform()->parent();
  Camera* cam = parent ? parent->gameObject()->GetComponentInParent<Camera>() : nullptr;
  if (cam) {
    float size = cam->orthographicSize;
    float dx = transform()->position().x - cam->transform()->position().x;
    // At size 5 the design edge is about 6.67 from the camera and the tolerance 0.25, so an object
    // at dx -6.5 is anchored left. Farther from the edge, or without a camera above, anchorX keeps
    // its scene value.
    if (std::fabs(std::fabs(dx) - kDesignHalfWidth * size) <= kEdgeTolerance * size)
      anchorX = dx < 0 ? -1 : 1;
  }
  localPos = transform()->localPosition;
  currRatio = ScreenRatio();
  currSafeArea = Screen::safeArea();
  UpdatePos(false);
}

void MUI_setup_Anchor::UpdatePos(bool fromChanged) {
  float x = localPos.x;
  float half = static_cast<float>(Screen::width()) / 2;
  Rect safe = Screen::safeArea();
  if (half > 0) {
    // On a 2000 pixel wide screen with safe.x at 100 the factor is 0.9, which pulls an x of -6 in
    // to -5.4 before the ratio is applied.
    if (anchorX == -1 && safe.x > 0)
      x *= 1 - safe.x / half;
    else if (anchorX == 1 && safe.xMax() < static_cast<float>(Screen::width()))
      x *= safe.xMax() / half - 1;
  }
  transform()->localPosition = {x * currRatio, localPos.y, localPos.z};
  if (fromChanged)
    gameObject()->BroadcastMessage("ContentsChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void MUI_setup_Anchor::Update() {
  if (++counter < kCheckPeriod) return;
  counter = 0;
  float ratio = ScreenRatio();
  Rect safe = Screen::safeArea();
  if (ratio == currRatio && safe == currSafeArea) {
    if (delayUpdatePos > 0) {
      // Passes true so that "ContentsChanged" is broadcast, which the first placement in Awake
      // does not do.
      if (delayUpdatePos == 1) UpdatePos(true);
      --delayUpdatePos;
    }
  } else {
    // Applied at the next check, once the new size has held for a whole period.
    currRatio = ratio;
    currSafeArea = safe;
    delayUpdatePos = 1;
  }
}

std::string MUI_setup_Anchor::FullObjectPath(const GameObject* obj) {
  std::string path;
  // Walks up from the object and puts each parent's name in front, giving "Root/Panel/Button"; a
  // null object gives an empty path.
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
  return path;
}

void MUI_setup_Anchor::Describe(TypeBuilder<MUI_setup_Anchor>& t) {
  t.Field("hideOnStart", &MUI_setup_Anchor::hideOnStart)
      .Field("anchorX", &MUI_setup_Anchor::anchorX);
}
