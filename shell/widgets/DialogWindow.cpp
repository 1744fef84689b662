/*
 * Runs a message box whose parent is moved into place to show it. Setup hides the screen's
 * buttons, moves the parent, fills in the texts and the OK button's receiver, and activates the
 * box. Hide, started by the back key or by message, fades, brings the buttons back, returns the
 * parent to startPos and deactivates the box. SafeCameraPos therefore has to record startPos
 * before the first Hide.
 */
#include "shell/widgets/DialogWindow.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

namespace {
constexpr float kFade = 0.3f;  // seconds of game time

// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. The starting transform itself is not tested.
GameObject* FindChild(Transform* t, std::string_view name) {
  for (Transform* c : t->children()) {
    if (c->gameObject()->name == name) return c->gameObject();
    if (GameObject* g = FindChild(c, name)) return g;
  }
  return nullptr;
}
}  // namespace

GameObject* DialogWindow::Parent() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject() : nullptr;
}

void DialogWindow::FindParts() {
  // Only empty references are filled, so parts assigned in the scene take precedence and repeated
  // calls change nothing already found.
  if (!button)
    if (GameObject* g = FindChild(transform(), "ButtonOK")) button = g->GetComponent<Button>();
  if (!textMesh)
    if (GameObject* g = FindChild(transform(), "Text")) textMesh = g->GetComponent<TextMesh>();
  if (!textDMesh)
    if (GameObject* g = FindChild(transform(), "TextD")) textDMesh = g->GetComponent<TextMesh>();
}

void DialogWindow::Start() {
  FindParts();
  if (GameObject* b = buttons.Get()) b->SetActive(true);
  gameObject()->SetActive(false);
}

void DialogWindow::SafeCameraPos() {
  // Call this while the parent is at its resting place; during a showing it would record the
  // display position, and Hide would leave the parent there.
  if (GameObject* p = Parent()) startPos = p->transform()->position();
}

void DialogWindow::Setup(const std::string& text, const std::string& textD,
                         const std::string& buttonText, GameObject* buttonGO,
                         const std::string& fun, int param) {
  // Repeated here so that Setup does not depend on Start having found the parts.
  FindParts();
  if (GameObject* b = buttons.Get()) b->SetActive(false);
  if (GameObject* p = Parent()) {
    // Only x and y are fixed for the showing; the parent keeps its depth.
    Vector3 at = p->transform()->position();
    p->transform()->SetPosition({0, 50, at.z});
  }
  if (TextMesh* t = textMesh.Get()) t->text = text;
  if (TextMesh* t = textDMesh.Get()) t->text = textD;
  gameObject()->SetActive(true);
  if (Button* ok = button.Get()) {
    ok->gameObject()->SetActive(true);
    ok->SetText(buttonText);
    ok->SetParentFunParam(buttonGO, fun, param);
  }
}

void DialogWindow::DisableStart() {
  FindParts();
  if (Button* ok = button.Get()) ok->gameObject()->SetActive(false);
}

void DialogWindow::Update() {
  // Once per press: a hide started every frame the key is held would restart the fades.
  if (!hiding && MUI_Input::backKeyCode != KeyCode::None &&
      Input::GetKeyDown(MUI_Input::backKeyCode))
    StartCoroutine(Hide());
}

Task DialogWindow::Hide() {
  // Update tests this flag itself, but Hide can also arrive as a message in the middle of a fade.
  if (hiding) co_return;
  hiding = true;
  // The lock lasts 1 s, longer than the 0.3 s wait, so it does not lapse before the Unlock below.
  Button::Lock();
  GameObject* p = Parent();
  if (p) p->SendMessage("FadeOut", kFade, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(kFade);
  // Fetched again because the parent may have gone or changed during the wait.
  p = Parent();
  if (p) p->SendMessage("FadeIn", kFade, SendMessageOptions::DontRequireReceiver);
  Button::Unlock();
  if (GameObject* b = buttons.Get()) b->SetActive(true);
  if (p) p->transform()->SetPosition(startPos);
  hiding = false;
  gameObject()->SetActive(false);
}

// Hidden by someone else in the middle of its own hide: the next showing may hide again.
void DialogWindow::OnDisable() { hiding = false; }

void DialogWindow::Describe(TypeBuilder<DialogWindow>& t) {
  t.Field("buttons", &DialogWindow::buttons)
      .Field("button", &DialogWindow::button)
      .Field("textMesh", &DialogWindow::textMesh)
      .Field("textDMesh", &DialogWindow::textDMesh)
      .Message("SafeCameraPos", &DialogWindow::SafeCameraPos)
      .Message("DisableStart", &DialogWindow::DisableStart)
      .Message("Hide", &DialogWindow::Hide);
}
