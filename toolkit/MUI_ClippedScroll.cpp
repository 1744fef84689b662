/*
 * Scrolls a container of objects behind a rectangular window and clips what lies outside, both in
 * the shaders and in the click colliders. Changes only raise flags; LateUpdate then fits the
 * window, trims the background to the screen and recomputes clipArea (world units) and
 * scrollMargin, the range of the container's local position. Drags, the wheel and the scrollbars
 * move the container, and each move ends in UpdateAfterScroll, which clamps it, places the bars
 * and cuts the colliders. The list of enabled views, shared by all instances, tells which view
 * owns a screen point.
 */
#include "toolkit/MUI_ClippedScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_click_Effect.h"
#include "toolkit/MUI_setup_Anchor.h"

using namespace engine;

namespace {
// Renderers of clipping shaders outside any view get a rectangle this far around them.
constexpr float kNoClipReach = 100;
// Keeps the division in DragStep finite when a bar fills its whole track and cannot travel.
constexpr float kMinTravel = 0.00001f;

// Parents come before their children, and t itself is included, so the container's own renderers
// and colliders count as contents.
void Subtree(Transform* t, std::vector<Transform*>& out) {
  out.push_back(t);
  for (Transform* c : t->children()) Subtree(c, out);
}

void SetClip(Renderer& r, float minX, float maxX, float minY, float maxY) {
  std::shared_ptr<Material> m = r.material();
  m->SetFloat("_ClipMinX", minX);
  m->SetFloat("_ClipMaxX", maxX);
  m->SetFloat("_ClipMinY", minY);
  m->SetFloat("_ClipMaxY", maxY);
}

// The limits are world coordinates fixed at the time of the call: a renderer at x 30 gets -70 to
// 130. They do not follow the object if it moves far afterwards.
void ClipAroundOwnPosition(Renderer& r) {
  std::shared_ptr<Material> shared = r.sharedMaterial();
  if (!shared || !shared->HasProperty("_ClipMinX")) return;
  Vector3 p = r.transform()->position();
  SetClip(r, p.x - kNoClipReach, p.x + kNoClipReach, p.y - kNoClipReach, p.y + kNoClipReach);
}

void Send(GameObject* g, const char* message) {
  if (g) g->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

// Factor from the view's local units to world units. The view's own scale is left out because
// Awake requires it to be 1.
Vector3 MUI_ClippedScroll::AncestorScale() const {
  const Transform* p = transform()->parent();
  return p ? p->lossyScale() : Vector3::one();
}

void MUI_ClippedScroll::Awake() {
  GameObject* c = container.Get();
  if (!c) {
    Log::Error("container is null");
  } else {
    Transform* ct = c->transform();
    if (ct->localPosition.x != 0 || ct->localPosition.y != 0 || !(ct->localScale == Vector3::one()))
      Log::Error("container x,y must be 0 and scale must be 1");
  }
  if (!(transform()->localScale == Vector3::one()))
    Log::Error("scroll main object scale must be 1");
  // Full bar sizes are kept because the bars are later shrunk to the visible fraction, which is
  // always worked out from these values.
  if (GameObject* v = scrollbarVert.Get()) scrollbarVert_scale = v->transform()->localScale;
  if (GameObject* h = scrollbarHorz.Get()) scrollbarHorz_scale = h->transform()->localScale;
  scrollSizeOrg = scrollSize;
}

void MUI_ClippedScroll::OnEnable() {
  // Removing the view first avoids a double entry and moves it to the end of the list, where
  // GetActiveScroll looks first. Dead references go at the same time.
  std::erase_if(enabledScrolls,
                [this](const Ref<MUI_ClippedScroll>& r) { return !r || r == this; });
  enabledScrolls.push_back(this);
  // The input hub asks through this whether a drag or the wheel belongs to a view.
  MUI_Input::activeScrollAt = [](Vector2 p) { return GetActiveScroll(p) != nullptr; };
  if (resetScrollPositionOnEnable) resetScrollPos = true;
}

void MUI_ClippedScroll::OnDisable() {
  std::erase_if(enabledScrolls,
                [this](const Ref<MUI_ClippedScroll>& r) { return !r || r == this; });
}

void MUI_ClippedScroll::Start() {
  if (clipBkgToScreen) doClipBkgToScreen = true;
}

void MUI_ClippedScroll::ResetForTests() { enabledScrolls.clear(); }

// Only flags are set, so several changes in one frame cost a single recomputation in LateUpdate.
void MUI_ClippedScroll::ContentsChanged() {
  changedContents = true;
  if (autoAdjustToContentsAfterChanges) autoAdjustToContents = true;
}

void MUI_ClippedScroll::AutoAdjustToContents(bool adjustAfterChanges) {
  autoAdjustToContents = true;
  autoAdjustToContentsAfterChanges = adjustAfterChanges;
}

// The margin's width and height are how far the container can move; when both are near zero
// everything fits and the view claims no input.
bool MUI_ClippedScroll::HaveClippedContents() const {
  return scrollMargin.width > 0.001f || scrollMargin.height > 0.001f;
}

bool MUI_ClippedScroll::IsScreenPointInBounds(Vector2 p) const {
  return !useBoundary || IsScreenPointInClipArea(p);
}

bool MUI_ClippedScroll::IsScreenPointInClipArea(Vector2 p) const {
  Camera* cam = MUI_Input::GetCamera();
  if (!cam) return false;
  Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
  Vector3 lo = clipArea.min(), hi = clipArea.max();
  return w.x >= lo.x && w.x <= hi.x && w.y >= lo.y && w.y <= hi.y;
}

// Searches from the most recently enabled view backwards, so where views overlap the latest one
// wins.
MUI_ClippedScroll* MUI_ClippedScroll::GetActiveScroll(Vector2 p) {
  for (auto it = enabledScrolls.rbegin(); it != enabledScrolls.rend(); ++it) {
    MUI_ClippedScroll* s = it->Get();
    if (s && s->HaveClippedContents() && s->IsScreenPointInBounds(p)) return s;
  }
  return nullptr;
}

void MUI_ClippedScroll::UpdateMaterialsForObjectsWithoutClippedScroll(GameObject* obj) {
  if (!obj || obj->GetComponent<MUI_ClippedScroll>()) return;  // a view clips its own
  for (Renderer* r : obj->GetComponents<Renderer>()) ClipAroundOwnPosition(*r);
  for (Transform* c : obj->transform()->children())
    UpdateMaterialsForObjectsWithoutClippedScroll(c->gameObject());
}

void MUI_ClippedScroll::UpdateMaterialForObjectWithoutClippedScroll(GameObject* obj) {
  if (!obj || obj->GetComponentInParent<MUI_ClippedScroll>()) return;
  for (Renderer* r : obj->GetComponents<Renderer>()) ClipAroundOwnPosition(*r);
}

// Only notes the press. DragStep turns it into a bar drag once a drag starts.
void MUI_ClippedScroll::OnScrollBarDown(GameObject* bar, bool down) {
  if (bar && bar == scrollbarVert.Get())
    scrollbarVertDown = down;
  else if (bar && bar == scrollbarHorz.Get())
    scrollbarHorzDown = down;
}

void MUI_ClippedScroll::Update() {
  // Packs both sizes into one number, distinct for widths below 65536: 1920 x 1080 gives 1080 *
  // 65536 + 1920 = 70780800.
  int checksum = Screen::width() + Screen::height() * 65536;
  if (checksum != lastScreenSizeChecksum) {
    lastScreenSizeChecksum = checksum;
    if (clipBkgToScreen) doClipBkgToScreen = true;
    changedContents = true;
  }
  DragStep();
  WheelStep();
}

void MUI_ClippedScroll::DragStep() {
  Camera* cam = MUI_Input::GetCamera();
  if (!MUI_Input::drag || freezeScroll || !HaveClippedContents() || !cam) {
    dragging = dragScrollbarVert = dragScrollbarHorz = false;
    return;
  }
  // What is dragged is settled on the first step and holds until the drag ends, even if the
  // pointer leaves the bar.
  if (!dragging) {
    dragging = true;
    if (scrollbarVertDown) {
      dragScrollbarVert = true;
      scrollbarVertDown = false;
    } else if (scrollbarHorzDown) {
      dragScrollbarHorz = true;
      scrollbarHorzDown = false;
    }
  }
  Vector3 s = AncestorScale();
  // The orthographic size is half the visible height. With size 5 and 1000 pixels, one pixel is
  // 0.01 world units, so a 30 pixel drag under an ancestor scale of 2 moves 0.15 local units.
  float perPixel = 2 * cam->orthographicSize / static_cast<float>(std::max(Screen::height(), 1));
  float dx = s.x != 0 ? MUI_Input::vDrag.x * perPixel / s.x : 0;
  float dy = s.y != 0 ? MUI_Input::vDrag.y * perPixel / s.y : 0;
  GameObject* c = container.Get();
  if (!c) return;
  Vector3& cp = c->transform()->localPosition;

  if (dragScrollbarVert || dragScrollbarHorz) {
    bool vert = dragScrollbarVert;
    GameObject* bar = (vert ? scrollbarVert : scrollbarHorz).Get();
    if (!bar) return;
    Vector3& bp = bar->transform()->localPosition;
    float full = vert ? scrollbarVert_scale.y : scrollbarHorz_scale.x;
    float now = vert ? bar->transform()->localScale.y : bar->transform()->localScale.x;
    // The bar can move by the part of the window it does not cover: window 10, full scale 4,
    // current scale 1 gives 10 * (1 - 1/4) = 7.5, so positions from -3.75 to 3.75. At the top,
    // 3.75, the container gets the low end of its range; at the bottom, the high end.
    float travel = (vert ? scrollSize.y : scrollSize.x) * (1 - (full != 0 ? now / full : 1));
    float& pos = vert ? bp.y : bp.x;
    // std::clamp needs its low bound not above its high one, so a negative travel must not reach
    // it.
    travel = std::max(travel, 0.0f);
    pos = std::clamp(pos + (vert ? dy : dx), -travel / 2, travel / 2);
    float lo = vert ? scrollMargin.y : scrollMargin.x;
    float len = vert ? scrollMargin.height : scrollMargin.width;
    (vert ? cp.y : cp.x) = lo + len * (0.5f - pos / std::max(travel, kMinTravel));
    UpdateAfterScroll();
    return;
  }
  // Where the drag began decides, so it goes on when the pointer leaves the window.
  if (useBoundary && !IsScreenPointInClipArea(MUI_Input::dragStart)) return;
  Scroll(RangeX() ? dx : 0, RangeY() ? dy : 0);
}

void MUI_ClippedScroll::WheelStep() {
  float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (std::fabs(wheel) < 0.1f || freezeScroll) return;
  if (useBoundary) {
    Vector3 m = Input::mousePosition();
    if (!IsScreenPointInClipArea({m.x, m.y})) return;
  }
  // The wheel scrolls vertically when it can and sideways only when there is no vertical range. A
  // positive turn lowers the container, towards the top of the contents.
  if (RangeY())
    Scroll(0, -mouseWheelSpeed * wheel);
  else if (RangeX())
    Scroll(mouseWheelSpeed * wheel, 0);
}

// The order matters. Fitting changes the size, so the background must be trimmed after it;
// trimming may set changedContents, which is therefore tested after the call and handled in the
// same frame. The reset comes last because it needs the new scrollMargin.
void MUI_ClippedScroll::LateUpdate() {
  GameObject* c = container.Get();
  Vector2 sizeBefore = scrollSize;
  Vector3 posBefore = c ? c->transform()->localPosition : Vector3{};
  bool ran = false;
  if (autoAdjustToContents) {
    autoAdjustToContents = false;
    FitSizeToContents();
    changedContents = true;
    doClipBkgToScreen = true;
    ran = true;
  }
  if (doClipBkgToScreen) {
    doClipBkgToScreen = false;
    ClipBackgroundToScreen();
    if (changedContents) {
      changedContents = false;
      RecalculateAfterChanges();
    }
    ran = true;
  } else if (changedContents) {
    changedContents = false;
    RecalculateAfterChanges();
    ran = true;
  }
  // Recomputing keeps the scroll position unless the window itself changed size.
  if (ran && c && (scrollSize - sizeBefore).magnitude() < 0.1f) {
    // FitSizeToContents zeroes the container position, so the old one is put back here and clamped
    // to the new range.
    c->transform()->localPosition = posBefore;
    UpdateAfterScroll();
  }
  if (resetScrollPos) {
    resetScrollPos = false;
    ResetPosition();
  }
}

// Sets the current clipArea on every renderer below the container and merges the world bounds of
// the visible ones. Returns false and leaves out untouched when nothing visible has a size.
bool MUI_ClippedScroll::MergeContents(Bounds& out) {
  GameObject* c = container.Get();
  if (!c) return false;
  Vector3 lo = clipArea.min(), hi = clipArea.max();
  std::vector<Transform*> all;
  Subtree(c->transform(), all);
  bool any = false;
  for (Transform* t : all) {
    GameObject* g = t->gameObject();
    for (Renderer* r : g->GetComponents<Renderer>()) {
      // Done before the visibility test, so hidden renderers already have the right limits when
      // they are shown.
      SetClip(*r, lo.x, hi.x, lo.y, hi.y);
      if (!r->enabled() || !g->activeInHierarchy()) continue;
      Bounds b = r->bounds();
      Vector3 sz = b.size();
      if (sz.x == 0 && sz.y == 0) continue;
      if (!any) {
        out = b;
        any = true;
      } else {
        out.Encapsulate(b.min());
        out.Encapsulate(b.max());
      }
    }
  }
  return any;
}

// Rebuilds the clip area, the bars and the scroll range from the contents. With scale 1, a window
// from -5 to 5 and contents from -15 to 5 in y, lowY stays 0 and highY is -5 + 15 = 10, so the
// container may move from 0 up to 10; the vertical bar shrinks to 10/20 of its full scale, or to
// minScrollbarSize if that is larger.
void MUI_ClippedScroll::RecalculateAfterChanges() {
  Vector3 s = AncestorScale();
  clipArea = Bounds(transform()->position(), {scrollSize.x * s.x, scrollSize.y * s.y, 0});
  Bounds content;
  bool any = MergeContents(content);
  Vector3 wlo = clipArea.min(), whi = clipArea.max();
  Vector3 wsize = clipArea.size();
  float lowX = 0, highX = 0, lowY = 0, highY = 0;
  if (any) {
    Vector3 lo = content.min(), hi = content.max();
    if (hi.x - lo.x > wsize.x) lo.y += boundsMarginY;
    if (hi.y - lo.y > wsize.y) lo.y -= boundsMarginY;
    content.SetMinMax(lo, hi);
    // Describe the contents with the container at rest.
    Vector3 cp = container->transform()->localPosition;
    // Without this the range would shift with the current scroll: at container y 2 and scale 1 the
    // contents are measured 2 too high.
    content.center -= Vector3{s.x * cp.x, s.y * cp.y, 0};
  }
  Vector3 lo = content.min(), hi = content.max(), csize = content.size();

  // An axis without a bar object gets no range, even when the contents overflow it.
  GameObject* hbar = scrollbarHorz.Get();
  if (any && csize.x > wsize.x && hbar) {
    if (hi.x > whi.x && s.x != 0) lowX = (whi.x - hi.x) / s.x;
    if (lo.x < wlo.x && s.x != 0) highX = (wlo.x - lo.x) / s.x;
    hbar->transform()->localScale.x =
        scrollbarHorz_scale.x * std::max(wsize.x / csize.x, minScrollbarSize);
    hbar->SetActive(true);
    Send(hbar, "Calculate");
  } else if (hbar) {
    hbar->SetActive(false);
  }
  GameObject* vbar = scrollbarVert.Get();
  if (any && csize.y > wsize.y && vbar) {
    if (hi.y > whi.y && s.y != 0) lowY = (whi.y - hi.y) / s.y;
    if (lo.y < wlo.y && s.y != 0) highY = (wlo.y - lo.y) / s.y;
    vbar->transform()->localScale.y =
        scrollbarVert_scale.y * std::max(wsize.y / csize.y, minScrollbarSize);
    vbar->SetActive(true);
    Send(vbar, "Calculate");
  } else if (vbar) {
    vbar->SetActive(false);
  }
  scrollMargin = Rect(lowX, lowY, highX - lowX, highY - lowY);
  UpdateAfterScroll();
}

void MUI_ClippedScroll::Scroll(float x, float y) {
  if (GameObject* c = container.Get()) c->transform()->localPosition += Vector3{x, y, 0};
  UpdateAfterScroll();
}

// In y the low end of the range lines the top of the contents up with the top of the window.
void MUI_ClippedScroll::ResetPosition() {
  if (GameObject* c = container.Get()) {
    Vector3& p = c->transform()->localPosition;
    p.x = scrollMargin.x;
    p.y = scrollMargin.y;
  }
  UpdateAfterScroll();
}

// Clamps first, since bars and colliders are placed from the result. The bar formula is the
// inverse of the one in DragStep: window 10, range 0 to 10, container at 2.5 and a half-length bar
// give 10 * (0.5 - 0.25) * (1 - 0.5) = 1.25.
void MUI_ClippedScroll::UpdateAfterScroll() {
  GameObject* c = container.Get();
  if (!c) return;
  Vector3& p = c->transform()->localPosition;
  p.x = std::min(std::max(p.x, scrollMargin.x), scrollMargin.xMax());
  p.y = std::min(std::max(p.y, scrollMargin.y), scrollMargin.yMax());

  GameObject* hbar = scrollbarHorz.Get();
  if (hbar && hbar->activeSelf() && RangeX() && scrollbarHorz_scale.x != 0) {
    Transform* t = hbar->transform();
    t->localPosition.x = scrollSize.x * (0.5f - (p.x - scrollMargin.x) / scrollMargin.width) *
                         (1 - t->localScale.x / scrollbarHorz_scale.x);
  }
  GameObject* vbar = scrollbarVert.Get();
  if (vbar && vbar->activeSelf() && RangeY() && scrollbarVert_scale.y != 0) {
    Transform* t = vbar->transform();
    t->localPosition.y = scrollSize.y * (0.5f - (p.y - scrollMargin.y) / scrollMargin.height) *
                         (1 - t->localScale.y / scrollbarVert_scale.y);
  }
  CutColliders();
}

// Shrinks click boxes to their visible part, so that contents scrolled out of the window do not
// take clicks. Works from the recorded uncut shape each time, because the boxes themselves are
// altered here.
void MUI_ClippedScroll::CutColliders() {
  GameObject* c = container.Get();
  if (!c) return;
  std::erase_if(boxCollidersOrgSize, [](const auto& e) { return !e.second.box; });
  Vector3 wlo = clipArea.min(), whi = clipArea.max();
  std::vector<Transform*> all;
  Subtree(c->transform(), all);
  for (Transform* t : all) {
    GameObject* g = t->gameObject();
    for (const auto& comp : g->components()) {
      auto* box = dynamic_cast<BoxCollider*>(comp.get());
      if (!box) {
        if (Str::EndsWithIgnoreCase(comp->type().name, "Collider"))
          Log::Error(MUI_setup_Anchor::FullObjectPath(g) +
                     ": colliders inside a clipped scroll view must be box colliders");
        continue;
      }
      auto [it, fresh] = boxCollidersOrgSize.try_emplace(box->InstanceId());
      BoxColliderInfo& info = it->second;
      // The shape is recorded on first sight, or when the id now belongs to another box. Bounds
      // are kept relative to the object's position, so adding the current position later makes
      // them follow the scroll.
      if (fresh || info.box != box) {
        info.box = box;
        info.center = box->center;
        info.size = box->size;
        info.bounds = box->bounds();
        info.bounds.center -= t->position();
      }
      Vector3 pos = t->position();
      Vector3 lo = info.bounds.min() + pos, hi = info.bounds.max() + pos;
      // A box that merely touches the window's edge counts as outside. This test precedes the
      // button checks below, so a box outside is switched off whatever its button's state.
      if (hi.x <= wlo.x || lo.x >= whi.x || hi.y <= wlo.y || lo.y >= whi.y) {
        box->SetEnabled(false);
        continue;
      }
      // A hidden or disabled button keeps its collider as it is.
      if (auto* r = g->GetComponent<Renderer>(); r && !r->enabled()) continue;
      if (auto* fx = g->GetComponent<MUI_click_Effect>(); fx && fx->IsDisabled()) continue;
      box->SetEnabled(true);
      // Fully visible again: undo an earlier cut.
      if (lo.x >= wlo.x && hi.x <= whi.x && lo.y >= wlo.y && hi.y <= whi.y) {
        box->center = info.center;
        box->size = info.size;
        continue;
      }
      float x0 = std::max(lo.x, wlo.x), x1 = std::min(hi.x, whi.x);
      float y0 = std::max(lo.y, wlo.y), y1 = std::min(hi.y, whi.y);
      Vector3 ls = t->lossyScale();
      if (ls.x == 0 || ls.y == 0) continue;
      // Back from world to local units by position and scale alone, which takes the object to be
      // unrotated. A box from y 4 to 8 on an object at y 6 with scale 2, under a window top of 6,
      // keeps 4 to 6: center (5 - 6) / 2 = -0.5, size 2 / 2 = 1.
      box->center = {((x0 + x1) / 2 - pos.x) / ls.x, ((y0 + y1) / 2 - pos.y) / ls.y, info.center.z};
      box->size = {(x1 - x0) / ls.x, (y1 - y0) / ls.y, info.size.z};
    }
  }
}

// Shifts the children and not the container, whose own position is the scroll offset and gets
// clamped.
void MUI_ClippedScroll::MoveContainerChildren(float dy) {
  GameObject* c = container.Get();
  if (!c) return;
  for (Transform* ch : c->transform()->children()) ch->localPosition.y += dy;
}

// Resizes the window to the height of its contents, keeping its top edge. From height 10 to 14, h
// is (10 - 14) / 2 = -2: the center drops by 2 while half the height grows by 2. Does nothing
// without a background object.
void MUI_ClippedScroll::FitSizeToContents() {
  GameObject* bkg = clipBkgToScreen.Get();
  GameObject* c = container.Get();
  if (!bkg || !c) return;
  Vector3& cp = c->transform()->localPosition;
  // Contents are measured with the container at rest; LateUpdate settles the scroll position
  // afterwards.
  cp.x = 0;
  cp.y = 0;
  Bounds content;
  if (!MergeContents(content)) content = Bounds();
  float contentHeight = content.size().y + boundsMarginY;
  Vector3 s = AncestorScale();
  float g = s.y != 0 ? contentHeight / s.y : 1;
  g = std::max(g, 1.0f);
  if (keepMinOrgScrollSize) g = std::max(g, scrollSizeOrg.y);
  if (scrollSize.y == 0) return;
  float h = (scrollSize.y - g) / 2;
  float ratio = g / scrollSize.y;
  transform()->localPosition.y += h;  // the top edge stays put
  MoveContainerChildren(-h);          // and so do the contents
  if (GameObject* hbar = scrollbarHorz.Get()) hbar->transform()->localPosition.y += h;
  if (GameObject* vbar = scrollbarVert.Get()) {
    vbar->transform()->localScale.y *= ratio;
    // The full size must grow with the window, as the bar's visible fraction is taken from it.
    scrollbarVert_scale.y *= ratio;
  }
  Transform* bt = bkg->transform();
  bt->localScale.y += g - scrollSize.y;
  bt->localPosition.y += h;
  Send(bkg, "Calculate");
  // Zero makes ClipBackgroundToScreen take the new height as the design height.
  clipBkgOrgSizeY = 0;
  scrollSize.y = g;
}

void MUI_ClippedScroll::ClipBackgroundToScreen() {
  GameObject* bkg = clipBkgToScreen.Get();
  Camera* cam = MUI_Input::GetCamera();
  if (!bkg || !cam) return;
  auto* r = bkg->GetComponent<Renderer>();
  if (!r) return;
  Bounds b = r->bounds();
  float height = b.size().y;
  if (height == 0) return;
  Transform* bt = bkg->transform();
  if (clipBkgOrgSizeY == 0) clipBkgOrgSizeY = bt->localScale.y;
  // World y of the screen's bottom edge, raised by the margin.
  float line = cam->transform()->position().y - cam->orthographicSize + clipScreenBottomMargin;
  float cur = bt->localScale.y;
  // Nothing to do when the background ends above the line at its design height. One that was
  // shortened earlier goes on, so it can grow back on a taller screen.
  if (b.min().y >= line && cur >= clipBkgOrgSizeY) return;
  if (cur == 0) return;
  // End at the line, but never beyond the design height.
  float next = cur * std::min((b.max().y - line) / height, clipBkgOrgSizeY / cur);
  // Half the change moves the center so that the top stays: height and scale 10, top 4 and line -5
  // give a scale of 9 and a shift of 0.5. When growing, h is negative.
  float h = (cur - next) / 2;
  bt->localPosition.y += h;
  bt->localScale.y = next;
  Send(bkg, "Calculate");

  if (scrollSize.y == 0) return;
  // The window loses the same 2h as the background, again from the bottom: height 8 with h 0.5
  // becomes 7, ratio 0.875, and the center moves up by 0.5.
  float ratio = (scrollSize.y - 2 * h) / scrollSize.y;
  float shift = (scrollSize.y - scrollSize.y * ratio) / 2;
  transform()->localPosition.y += shift;
  MoveContainerChildren(-shift);
  if (GameObject* hbar = scrollbarHorz.Get()) hbar->transform()->localPosition.y += shift;
  scrollSize.y *= ratio;
  if (GameObject* vbar = scrollbarVert.Get()) {
    vbar->transform()->localScale.y *= ratio;
    scrollbarVert_scale.y *= ratio;
  }
  changedContents = true;
}

// MUI_Checkbox sends "ContentsChanged" by this name without requiring a receiver, so the two
// strings must stay the same.
void MUI_ClippedScroll::Describe(TypeBuilder<MUI_ClippedScroll>& t) {
  t.Field("scrollSize", &MUI_ClippedScroll::scrollSize)
      .Field("useBoundary", &MUI_ClippedScroll::useBoundary)
      .Field("container", &MUI_ClippedScroll::container)
      .Field("scrollbarVert", &MUI_ClippedScroll::scrollbarVert)
      .Field("scrollbarHorz", &MUI_ClippedScroll::scrollbarHorz)
      .Field("clipBkgToScreen", &MUI_ClippedScroll::clipBkgToScreen)
      .Field("resetScrollPositionOnEnable", &MUI_ClippedScroll::resetScrollPositionOnEnable)
      .Field("clipScreenBottomMargin", &MUI_ClippedScroll::clipScreenBottomMargin)
      .Message("ContentsChanged", &MUI_ClippedScroll::ContentsChanged)
      .Message("AutoAdjustToContents", &MUI_ClippedScroll::AutoAdjustToContents)
      .Message("SetKeepMinOrgScrollSize", &MUI_ClippedScroll::SetKeepMinOrgScrollSize)
      .Message("FreezeScroll", &MUI_ClippedScroll::FreezeScroll)
      .Message("ResetPosition", &MUI_ClippedScroll::ResetPosition);
}
