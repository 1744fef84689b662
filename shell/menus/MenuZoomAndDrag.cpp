/*
 * Reads touches and the mouse directly and moves the camera inside a box. Update is a small state
 * machine: while `zoom` is set, two fingers own the input and neither wheel nor drag is handled;
 * otherwise the pointer pans, and `drag` remembers that the buttons are locked until AfterDrag
 * releases them.
 */
#include "shell/menus/MenuZoomAndDrag.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "shell/widgets/Button.h"

using namespace engine;

void MenuZoomAndDrag::Update() {
  const int touches = Input::touchCount();
  // The frame in which the second finger lands just switches the mode.
  if (!zoom && touches == 2) {
    zoom = true;
    return;
  }
  if (zoom) {
    if (touches < 2) {
      zoom = false;
    } else if (touches == 2) {
      Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
      if (a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved) {
        // Taking away each finger's last movement gives the earlier gap. Fingers spreading by a
        // tenth of the screen height zoom by 3 units.
        Vector2 before = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        float d1 = (a.position - b.position).magnitude();
        Zoom((d1 - before.magnitude()) * 30.0f / static_cast<float>(Screen::height()));
      }
    }
    return;
  }
  Zoom(Input::GetAxis("Mouse ScrollWheel") * 5.0f);
  if (Input::GetMouseButtonDown(0))
    mousePos = Input::mousePosition();
  else if (Input::GetMouseButton(0))
    ProcessMouseDrag();
  else if (drag)
    StartCoroutine(AfterDrag());
}

void MenuZoomAndDrag::ProcessMouseDrag() {
  const Vector3 pointer = Input::mousePosition();
  const Vector3 delta = pointer - mousePos;
  // Each frame's movement counts, not the distance from the press.
  if (delta.magnitude() > static_cast<float>(Screen::height() / 30)) {
    drag = true;
    Button::Lock();
  }
  Vector3 p = transform()->position();
  const float f = (8.0f / static_cast<float>(Screen::width())) * ((-5.0f - p.z) / 5.0f + 1.0f);
  p.x = std::clamp(p.x - delta.x * f, min.x, max.x);
  p.y = std::clamp(p.y - delta.y * f, min.y, max.y);
  transform()->SetPosition(p);
  mousePos = pointer;
}

void MenuZoomAndDrag::Zoom(float a) {
  Vector3 p = transform()->position();
  p.z = std::clamp(p.z + a, min.z, max.z);
  transform()->SetPosition(p);
}

Task MenuZoomAndDrag::AfterDrag() {
  // Cleared before the wait, so the Updates during those three frames do not start this coroutine
  // again.
  drag = false;
  co_await WaitForFrames(3);
  Button::Unlock();
}

void MenuZoomAndDrag::Describe(TypeBuilder<MenuZoomAndDrag>& t) {
  t.Field("min", &MenuZoomAndDrag::min).Field("max", &MenuZoomAndDrag::max);
}
