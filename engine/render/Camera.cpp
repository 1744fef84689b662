/*
 * Lists the enabled cameras and converts between world space and screen pixels. Both directions go
 * through the camera's local space, where z runs along the view, and through the pixel rectangle
 * of its viewport. Rays for picking are built on the screen-to-world conversion.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() {
  auto& c = Enabled();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, since main() depends on the shared list staying in enabling order. Cameras of
  // equal depth keep that order too.
  std::vector<Camera*> r = Enabled();
  std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return r;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  // A viewport without height would divide by zero, so it counts as square.
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
  Rect p = pixelRect();
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
  } else {
    // At or behind the eye the projection has no meaning; the point goes far off screen, and its z
    // still tells the caller why.
    if (local.z <= 1e-6f) return {-1e9f, -1e9f, local.z};
    // The view's half height grows with distance: at 60 degrees and z = 10 it is 10 * tan(30) =
    // 5.77.
    halfH = local.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  halfW = halfH * aspect();
  float nx = local.x / halfW, ny = local.y / halfH;  // -1..1 across the view
  return {p.x + (nx + 1) * 0.5f * p.width, p.y + (ny + 1) * 0.5f * p.height, local.z};
}

// Reverses WorldToScreenPoint; screen.z is the distance along the view axis, so in perspective z =
// 0 gives the camera's own position.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect p = pixelRect();
  float nx = (screen.x - p.x) / p.width * 2 - 1;
  float ny = (screen.y - p.y) / p.height * 2 - 1;
  float halfH =
      orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * aspect();
  Vector3 local{nx * halfW, ny * halfH, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  if (orthographic) {
    // Orthographic rays are parallel: the pixel moves the origin across the near plane, and the
    // direction stays the same.
    Vector3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return {o, transform()->forward().normalized()};
  }
  Vector3 o = transform()->position();
  // Any positive depth would do, since normalizing leaves only the direction.
  Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
  return {o, (far - o).normalized()};
}

}  // namespace engine
