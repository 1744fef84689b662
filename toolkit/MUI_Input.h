#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"

// The pointer hub of the UI: turns touches, the mouse and the wheel into the drag, zoom
// and press state the whole game shares, and sends "Down", "Up", "Click" and
// "MoveSlider" to the UI object under the pointer. One sits on the UI camera of every
// scene with UI; its per-frame step runs before every other one.
class MUI_Input : public engine::Component {
 public:
  enum class RayMode { Down, Up, Move };

  // Shared state, read by the battle controller, the menus and the widgets.
  static inline engine::KeyCode backKeyCode = engine::KeyCode::Escape;
  static inline bool drag = false;
  static inline engine::Vector2 vDrag{};      // pixels moved since the last frame while dragging
  static inline engine::Vector2 dragStart{};  // pixels; where the next movement is measured from
  static inline bool zoom = false;
  static inline float zoomVal = 0;
  static inline engine::Vector3 hitPointMUI{};
  static inline engine::Vector3 hitPoint{};
  static inline engine::Ref<engine::GameObject> hitObject;
  static inline int layerMask = 0;
  static inline engine::Ref<engine::Camera> pCamera;
  static inline engine::Ref<engine::Camera> pCamera2;
  static inline bool lastUpdateClickDown = false;
  static inline long lastClickUIframe = 0;
  static inline bool moveSlider = false;
  static inline bool moveScrollbar = false;
  static inline engine::Ref<engine::GameObject> MUIObject;

  // Set by the clipped scroll view: whether an active view takes drags and the wheel at
  // this screen point. Unset, no view exists.
  static inline std::function<bool(engine::Vector2 screenPoint)> activeScrollAt;

  int MUIlayerMask = 0;
  engine::Vector2 tapPos{};
  int dragTreshold = 4;  // squared pixels
  bool fDown = false;

  static bool WasClickUIInCurrentFrame();
  static void SetClickUIInCurrentFrame();
  static bool WasNowClickDown();
  static bool IsDraggingItem();
  static engine::Camera* GetCamera();
  static void SetCamera(engine::Camera* c);
  static void AddLayer(const std::string& layer);
  static void RemoveLayer(const std::string& layer);
  static void ClearLayerMask();
  // Back to the state of a fresh process, for tests (the scroll view's hook stays).
  static void ResetForTests();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_Input>& t);

 private:
  static bool ActiveScrollAt(engine::Vector2 p);
  void ZoomStep();
  void DragStep();
  void CastRay(RayMode mode);
  bool PressStarts();
  bool ReleaseHappens();
};
