/*
 * Turns raw pointer input into shared static state and messages, once per frame. Update runs the
 * zoom step, then the drag step, then press and release, and an active zoom or drag ends the frame
 * before the later stages. Presses and releases go through CastRay, which remembers the pressed
 * object in MUIObject so that later Up, Click and MoveSlider messages reach the same one. A press
 * the UI does not take may pick a world object through the second camera.
 */
#include "toolkit/MUI_Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// The UI ray reaches this far into the UI camera's view, in world units.
constexpr float kRayLength = 100;

float SqrLen(Vector2 v) { return v.x * v.x + v.y * v.y; }
float Len(Vector2 v) { return std::sqrt(SqrLen(v)); }
Vector2 PointerPosition() {
  Vector3 m = Input::mousePosition();
  return {m.x, m.y};
}
// Accepts a null target and objects without a handler, so callers need not check either.
void Send(GameObject* g, const char* message) {
  if (g) g->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

bool MUI_Input::WasClickUIInCurrentFrame() { return lastClickUIframe == Time::frameCount(); }
void MUI_Input::SetClickUIInCurrentFrame() { lastClickUIframe = Time::frameCount(); }
bool MUI_Input::WasNowClickDown() { return lastUpdateClickDown; }

bool MUI_Input::ActiveScrollAt(Vector2 p) { return activeScrollAt && activeScrollAt(p); }

// While dragging, dragStart follows the pointer, so the scroll test uses the latest position, not
// the place where the press began.
bool MUI_Input::IsDraggingItem() {
  return moveSlider || moveScrollbar || (drag && ActiveScrollAt(dragStart));
}

Camera* MUI_Input::GetCamera() { return pCamera.Get(); }

// Null puts world picking back on the UI camera; the UI ray itself keeps using pCamera.
void MUI_Input::SetCamera(Camera* c) { pCamera2 = c ? Ref<Camera>(c) : pCamera; }

void MUI_Input::AddLayer(const std::string& layer) { layerMask |= Layers::GetMask(layer); }

void MUI_Input::RemoveLayer(const std::string& layer) {
  int m = Layers::GetMask(layer);
  if (layerMask & m) layerMask &= ~m;
}

void MUI_Input::ClearLayerMask() { layerMask = 0; }

void MUI_Input::ResetForTests() {
  backKeyCode = KeyCode::Escape;
  drag = zoom = false;
  vDrag = dragStart = {};
  zoomVal = 0;
  hitPointMUI = hitPoint = {};
  hitObject = nullptr;
  layerMask = 0;
  pCamera = pCamera2 = nullptr;
  lastUpdateClickDown = false;
  lastClickUIframe = 0;
  moveSlider = moveScrollbar = false;
  MUIObject = nullptr;
}

void MUI_Input::Awake() {
  MUIlayerMask = Layers::GetMask("MUI");
  pCamera = pCamera2 = GetComponent<Camera>();
  if (!pCamera) Log::Error("MUI_Input: no camera on " + gameObject()->name);
  // A twentieth of the screen height, squared; tiny windows still need a real movement.
  int step = Screen::height() / 20;
  // At a height of 1080 the step is 54 and the threshold 2916, a movement of 54 pixels; at 30 the
  // step is 1 and the floor of 4 asks for two pixels.
  dragTreshold = std::max(step * step, 4);
}

// The camera references are static, so the hub enabled last supplies them, and a world camera set
// through SetCamera is dropped here.
void MUI_Input::OnEnable() { pCamera = pCamera2 = GetComponent<Camera>(); }

void MUI_Input::Update() {
  // A world pick and the click flag last one frame, so they are cleared before any early return
  // below.
  hitObject = nullptr;
  lastUpdateClickDown = false;

  // A second finger turns the press into a gesture: the pressed object is let go.
  if (Input::touchCount() > 1 && MUIObject) {
    Send(MUIObject.Get(), "Up");
    MUIObject = nullptr;
  }

  ZoomStep();
  if (zoom) return;

  DragStep();
  if (moveSlider && drag) {
    tapPos = PointerPosition();
    CastRay(RayMode::Move);
  }
  // DragStep clears drag in the frame it sees the mouse button up, so the release below is still
  // handled in that same frame.
  if (drag) return;

  bool pressStarts = PressStarts();
  if (pressStarts && !WasClickUIInCurrentFrame()) {
    lastUpdateClickDown = true;
    tapPos = PointerPosition();
    CastRay(RayMode::Down);
  } else if (ReleaseHappens()) {
    moveSlider = false;
    moveScrollbar = false;
    tapPos = PointerPosition();
    CastRay(RayMode::Up);
  }
}

bool MUI_Input::PressStarts() {
  if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
    fDown = true;
    return true;
  }
  return Input::GetMouseButtonDown(0);
}

// A touch release is taken from the count falling to zero after fDown was set, not from the touch
// phase. By then DragStep has already ended the drag, so Update gets this far.
bool MUI_Input::ReleaseHappens() {
  if (Input::touchCount() == 0 && fDown) {
    fDown = false;
    return true;
  }
  return Input::GetMouseButtonUp(0);
}

// Wheel zoom lasts until the first frame without wheel movement, which clears the flag. With two
// fingers the first frame only enters zoom; later ones measure the pinch.
void MUI_Input::ZoomStep() {
  zoomVal = Input::GetAxis("Mouse ScrollWheel") * 5;
  // Over a scrolling list the wheel scrolls the list instead.
  if (zoomVal != 0 && ActiveScrollAt(PointerPosition())) zoomVal = 0;

  int touches = Input::touchCount();
  if (std::fabs(zoomVal) > 0.1f) {
    zoom = true;
  } else if (!zoom && touches == 2) {
    zoom = true;
  } else if (zoom && touches <= 1) {
    zoom = false;
    // The finger left on the screen carries on from where it is, so a drag does not jump.
    if (touches == 1) dragStart = Input::GetTouch(0).position;
  } else if (zoom && touches == 2) {
    Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    if (t0.phase == TouchPhase::Moved && t1.phase == TouchPhase::Moved) {
      float now = Len(t0.position - t1.position);
      float before = Len((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
      // Scaled by screen height so that a pinch feels alike on different screens: at height 1000,
      // fingers going from 200 to 220 pixels apart give 20 * 50 / 1000 = 1.
      zoomVal = (now - before) * 50 / static_cast<float>(Screen::height());
    }
  }
}

// Until a drag begins, dragStart stays put, so slow movement adds up. With a threshold of 2916 and
// a start at x 100, x 140 gives 1600 and no drag; x 160 gives 3600 and starts one with vDrag
// zeroed, so nothing jumps by 60. From then on dragStart moves along, and x 165 yields 5.
void MUI_Input::DragStep() {
  // A slider or scrollbar follows the pointer at once.
  float threshold = (moveSlider || moveScrollbar) ? 1.0f : static_cast<float>(dragTreshold);
  int touches = Input::touchCount();
  if (touches == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
    dragStart = Input::GetTouch(0).position;
    return;
  }
  if (Input::GetMouseButtonDown(0)) {
    dragStart = PointerPosition();
    return;
  }
  if (touches == 1) {
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Moved) {
      vDrag = t.position - dragStart;
      if (!drag && SqrLen(vDrag) >= threshold) {
        drag = true;
        vDrag = {};
      }
    } else if (t.phase == TouchPhase::Stationary) {
      vDrag = {};
    } else {
      return;  // the finger is lifting: the drag ends in the next frame
    }
    if (drag) dragStart = t.position;
    return;
  }
  if (Input::GetMouseButton(0)) {
    Vector2 p = PointerPosition();
    vDrag = p - dragStart;
    if (!drag && SqrLen(vDrag) > threshold) {
      drag = true;
      vDrag = {};
    }
    if (drag) dragStart = p;
  } else {
    drag = false;
  }
}

void MUI_Input::CastRay(RayMode mode) {
  // Up goes out before the ray is cast, so the pressed object is let go wherever the pointer is
  // released.
  if (mode == RayMode::Up && MUIObject) Send(MUIObject.Get(), "Up");

  Camera* cam = pCamera.Get();
  RaycastHit hit;
  Ray ray;
  bool hitUI = false;
  if (cam) {
    ray = cam->ScreenPointToRay({tapPos.x, tapPos.y, 0});
    hitUI = Physics::Raycast(ray, hit, kRayLength, MUIlayerMask);
  }

  if (hitUI) {
    GameObject* target = hit.gameObject();
    switch (mode) {
      case RayMode::Down: {
        // The object still held from an earlier press is released first, so no two are held at
        // once.
        if (GameObject* previous = MUIObject.Get()) Send(previous, "Up");
        MUIObject = target;
        // By name: sliders hear the hub, the hub only asks whether one is there.
        moveSlider = target->GetComponent("MUI_Slider") != nullptr;
        moveScrollbar = target->GetComponent("MUI_ClippedScroll_Bar") != nullptr;
        hitPointMUI = hit.point;
        Send(target, "Down");
        SetClickUIInCurrentFrame();
        return;
      }
      case RayMode::Move:
        hitPointMUI = hit.point;
        // The message goes to the pressed object even when the ray hits another one; a ray that
        // misses the UI layer sends nothing.
        Send(MUIObject.Get(), "MoveSlider");
        return;
      case RayMode::Up: {
        GameObject* pressed = MUIObject.Get();
        // Click needs press and release on the same object, and follows the Up sent above.
        if (pressed && target == pressed) {
          hitPointMUI = hit.point;
          Send(pressed, "Click");
        }
        MUIObject = nullptr;
        return;
      }
    }
  }

  if (mode == RayMode::Down && layerMask != 0) {
    // World picking: the UI took nothing, so look into the game world.
    Camera* world = pCamera2.Get();
    if (!world) return;
    // When one camera serves both purposes, the ray already computed is reused.
    Ray worldRay = (world == cam) ? ray : world->ScreenPointToRay({tapPos.x, tapPos.y, 0});
    RaycastHit worldHit;
    if (Physics::Raycast(worldRay, worldHit, kRayLength, layerMask)) {
      hitObject = worldHit.gameObject();
      hitPoint = worldHit.point;
    }
  } else if (mode == RayMode::Up) {
    MUIObject = nullptr;
  }
}

void MUI_Input::Describe(engine::TypeBuilder<MUI_Input>& t) {
  // The low priority value makes this step run early, so other components read this frame's input
  // state.
  t.Priority(-1000)
      .Field("dragTreshold", &MUI_Input::dragTreshold)
      .Field("fDown", &MUI_Input::fDown);
}
