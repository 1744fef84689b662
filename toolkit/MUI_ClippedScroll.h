#pragma once
#include <map>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

// The toolkit's list and panel view: a fixed window through which a container of UI
// objects is dragged, wheeled or moved with scrollbar thumbs. Renderers under the
// container get the window as the clip rectangle "_ClipMinX" .. "_ClipMaxY" (world
// units) that the UI shaders discard outside of; box colliders are cut to their visible
// part so hidden parts cannot be pressed. Changes are gathered during a frame and
// recomputed once in its late step.
class MUI_ClippedScroll : public engine::Component {
 public:
  struct BoxColliderInfo {
    engine::Ref<engine::BoxCollider> box;
    engine::Vector3 center;  // design centre and size, local
    engine::Vector3 size;
    engine::Bounds bounds;  // design world box, centre relative to its object's position
  };

  // Scene values.
  engine::Vector2 scrollSize{5, 5};  // window, in the view object's local units
  bool useBoundary = false;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> scrollbarVert;
  engine::Ref<engine::GameObject> scrollbarHorz;
  engine::Ref<engine::GameObject> clipBkgToScreen;
  bool resetScrollPositionOnEnable = false;
  float clipScreenBottomMargin = 0.2f;  // world units

  // State.
  engine::Bounds clipArea;
  // Allowed container local positions: x from scrollMargin.x to xMax(), y likewise.
  engine::Rect scrollMargin;
  bool changedContents = true;
  engine::Vector3 scrollbarVert_scale{1, 1, 1};
  engine::Vector3 scrollbarHorz_scale{1, 1, 1};
  std::map<uint32_t, BoxColliderInfo> boxCollidersOrgSize;
  bool scrollbarVertDown = false, scrollbarHorzDown = false;
  bool dragScrollbarVert = false, dragScrollbarHorz = false;
  bool dragging = false;
  bool keepMinOrgScrollSize = false;
  engine::Vector2 scrollSizeOrg{5, 5};
  float clipBkgOrgSizeY = 0;
  bool doClipBkgToScreen = false;
  int lastScreenSizeChecksum = 0;
  bool autoAdjustToContentsAfterChanges = false;
  bool autoAdjustToContents = false;
  bool resetScrollPos = false;
  bool freezeScroll = false;

  static inline std::vector<engine::Ref<MUI_ClippedScroll>> enabledScrolls;
  static constexpr float minScrollbarSize = 0.2f;
  static constexpr float mouseWheelSpeed = 5;
  static constexpr float boundsMarginX = 0.1f;
  static constexpr float boundsMarginY = 0.1f;

  void ContentsChanged();
  void AutoAdjustToContents(bool adjustAfterChanges);
  void SetKeepMinOrgScrollSize(bool keep) { keepMinOrgScrollSize = keep; }
  void FreezeScroll(bool freeze) { freezeScroll = freeze; }
  void ResetPosition();
  void Scroll(float x, float y);
  bool HaveClippedContents() const;
  bool IsScreenPointInBounds(engine::Vector2 p) const;
  bool IsScreenPointInClipArea(engine::Vector2 p) const;
  static MUI_ClippedScroll* GetActiveScroll(engine::Vector2 p);
  static void UpdateMaterialsForObjectsWithoutClippedScroll(engine::GameObject* obj);
  static void UpdateMaterialForObjectWithoutClippedScroll(engine::GameObject* obj);
  void OnScrollBarDown(engine::GameObject* bar, bool down);
  static void ResetForTests();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  static void Describe(engine::TypeBuilder<MUI_ClippedScroll>& t);

 private:
  engine::Vector3 AncestorScale() const;
  bool RangeX() const { return scrollMargin.width > 0; }
  bool RangeY() const { return scrollMargin.height > 0; }
  void DragStep();
  void WheelStep();
  // Writes the clip rectangle into every renderer under the container and returns the
  // world box of the visible ones (false when there is none).
  bool MergeContents(engine::Bounds& out);
  void RecalculateAfterChanges();
  void UpdateAfterScroll();
  void CutColliders();
  void FitSizeToContents();
  void ClipBackgroundToScreen();
  void MoveContainerChildren(float dy);
};
