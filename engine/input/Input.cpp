/*
 * Collects raw key, mouse, text and touch events as they arrive and turns them into answers that
 * hold for a whole frame. The Set, Add and Touch calls mostly write pending state; BeginFrame
 * moves it into the fields the getters read, and EndFrame drops finished touches. All of it sits
 * in one shared State, except the copy buffer and its backend.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

namespace {
struct Edges {
  std::set<int> held, down, up;          // this frame's answers
  std::set<int> pendingDown, pendingUp;  // events since the last frame
  // Tracks what is down right now as events arrive; unlike the two sets above, it is not cleared
  // between frames.
  std::set<int> pendingHeld;
};
struct RawTouch {
  Vector2 pos, lastPos;
  bool began = false, ended = false, canceled = false, moved = false;
  long order = 0;  // fingers are listed in the order they came down
};
struct State {
  Edges keys;  // mouse buttons live here too, as Mouse0 + n
  Vector2 mouse, lastMouse, mouseDelta;
  float pendingScroll = 0, scroll = 0;
  std::string pendingTyped, typed;
  bool mousePresent = true;
  std::map<int, RawTouch> touches;
  std::vector<Touch> frameTouches;
  long touchOrder = 0;
};
State& S() {
  static State s;
  return s;
}
int MouseCode(int b) { return static_cast<int>(KeyCode::Mouse0) + b; }
}  // namespace

bool Input::GetKey(KeyCode k) { return S().keys.held.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keys.down.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keys.up.count(static_cast<int>(k)) > 0; }
// Mouse buttons share the key set, so a click counts here as well.
bool Input::anyKeyDown() { return !S().keys.down.empty(); }
bool Input::GetMouseButton(int b) { return S().keys.held.count(MouseCode(b)) > 0; }
bool Input::GetMouseButtonDown(int b) { return S().keys.down.count(MouseCode(b)) > 0; }
bool Input::GetMouseButtonUp(int b) { return S().keys.up.count(MouseCode(b)) > 0; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::mousePresent() { return S().mousePresent; }
// Mouse movement is scaled, so a move of 20 reads as 2. An unknown axis name gives 0.
float Input::GetAxis(const std::string& axis) {
  if (axis == "Mouse ScrollWheel") return S().scroll;
  if (axis == "Mouse X") return S().mouseDelta.x * 0.1f;
  if (axis == "Mouse Y") return S().mouseDelta.y * 0.1f;
  return 0;
}
int Input::touchCount() { return static_cast<int>(S().frameTouches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().frameTouches;
  // An index out of range yields a default Touch.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
// The reference stays valid, but its text changes at the next BeginFrame.
const std::string& Input::inputString() { return S().typed; }

namespace {
std::string localCopyBuffer;
Input::CopyBufferBackend copyBackend;
}  // namespace
std::string Input::copyBuffer() { return copyBackend.get ? copyBackend.get() : localCopyBuffer; }
void Input::SetCopyBuffer(const std::string& text) {
  if (copyBackend.set)
    copyBackend.set(text);
  else
    localCopyBuffer = text;
}
void Input::SetCopyBufferBackend(CopyBufferBackend b) { copyBackend = b; }

void Input::SetKey(KeyCode k, bool down) {
  Edges& e = S().keys;
  int c = static_cast<int>(k);
  if (down) {
    // Only a real change makes an edge: a repeated down while the key is held adds nothing, and
    // neither does an up for a key that was not down.
    if (!e.pendingHeld.count(c)) e.pendingDown.insert(c);
    e.pendingHeld.insert(c);
  } else {
    if (e.pendingHeld.count(c)) e.pendingUp.insert(c);
    e.pendingHeld.erase(c);
  }
}
void Input::SetMouseButton(int b, bool down) { SetKey(static_cast<KeyCode>(MouseCode(b)), down); }
// Takes effect at once for mousePosition, while the delta waits for BeginFrame.
void Input::SetMousePosition(Vector2 p) { S().mouse = p; }
void Input::AddScroll(float notches) { S().pendingScroll += notches * 0.1f; }
void Input::AddTyped(const std::string& text) { S().pendingTyped += text; }
void Input::SetMousePresent(bool present) { S().mousePresent = present; }

void Input::TouchDown(int finger, Vector2 p) {
  RawTouch& t = S().touches[finger];
  // Starts afresh, so a reused finger id inherits nothing from its earlier touch and gets a new
  // place in the order.
  t = RawTouch{};
  t.pos = t.lastPos = p;
  t.began = true;
  t.order = ++S().touchOrder;
}
void Input::TouchMove(int finger, Vector2 p) {
  auto it = S().touches.find(finger);
  if (it == S().touches.end()) return;
  it->second.pos = p;
  it->second.moved = true;
}
void Input::TouchUp(int finger, bool canceled) {
  auto it = S().touches.find(finger);
  if (it == S().touches.end()) return;
  // Only marked here: erasing now would leave BeginFrame nothing to report the end from.
  it->second.ended = true;
  it->second.canceled = canceled;
}

void Input::BeginFrame() {
  State& s = S();
  Edges& e = s.keys;
  e.down = e.pendingDown;
  e.up = e.pendingUp;
  // A key pressed and released between two frames still reads as held for this one.
  e.held = e.pendingHeld;
  for (int c : e.down) e.held.insert(c);
  e.pendingDown.clear();
  e.pendingUp.clear();
  s.scroll = s.pendingScroll;
  s.pendingScroll = 0;
  // Swapping and then clearing hands over the new text and discards last frame's.
  s.typed.swap(s.pendingTyped);
  s.pendingTyped.clear();
  s.frameTouches.clear();
  // The map is sorted by finger id, so the touches are re-sorted by when they came down. Order
  // numbers are unique, so the id never decides.
  std::vector<std::pair<long, int>> byOrder;
  for (auto& [id, t] : s.touches) byOrder.push_back({t.order, id});
  std::sort(byOrder.begin(), byOrder.end());
  for (auto& [order, id] : byOrder) {
    RawTouch& t = s.touches[id];
    Touch out;
    out.fingerId = id;
    out.position = t.pos;
    // A new touch reports no movement, even if it moved before its first frame.
    out.deltaPosition = t.began ? Vector2{} : t.pos - t.lastPos;
    // The first match wins: a beginning hides an end or a move. A touch that moved and came back
    // to its last position is Stationary.
    out.phase = t.began   ? TouchPhase::Began
                : t.ended ? (t.canceled ? TouchPhase::Canceled : TouchPhase::Ended)
                : t.moved && (out.deltaPosition.x != 0 || out.deltaPosition.y != 0)
                    ? TouchPhase::Moved
                    : TouchPhase::Stationary;
    s.frameTouches.push_back(out);
    t.lastPos = t.pos;
    t.began = false;
    t.moved = false;
  }
  // On touch screens the mouse position follows the first finger, so code written for the
  // mouse works with touches too.
  if (!s.frameTouches.empty()) s.mouse = s.frameTouches.front().position;
  // Must follow the touch override above, so that the delta covers movement made by a finger.
  s.mouseDelta = s.mouse - s.lastMouse;
  s.lastMouse = s.mouse;
}

void Input::EndFrame() {
  State& s = S();
  for (auto it = s.touches.begin(); it != s.touches.end();)
    it = it->second.ended ? s.touches.erase(it) : std::next(it);
}

void Input::Reset() {
  // The copy buffer lies outside State, so its local text is cleared separately, and a connected
  // backend stays connected.
  S() = State{};
  localCopyBuffer.clear();
}

}  // namespace engine
