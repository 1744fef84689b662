/*
 * Turns a press and release from the input hub into one message to a receiver, and keeps the
 * button's look and caption in step. Down shrinks the button and remembers its scale; Up, a drag
 * seen in Update and OnDisable restore it through LetGo, and of these only Up can send the
 * message. Awake captures the material, caption colour and caption text that Enable and Translate
 * later rely on. The lock is static, so one Lock call holds back the clicks of all buttons.
 */
#include "shell/widgets/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "shell/translation/Trl.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;

void Button::Lock() {
  locked = true;
  // The lock also lapses without Unlock: set at 12.0 s it still holds at 13.0 s, and the first Up
  // after that clears it.
  lockTime = Time::time() + 1;
}

void Button::Unlock() { locked = false; }

void Button::Awake() {
  if (GameObject* g = glow.Get()) g->SetActive(false);
  if (GameObject* l = lockGO.Get()) l->SetActive(false);
  if (auto* r = GetComponent<Renderer>()) materialEnable = r->sharedMaterial();
  if (TextMesh* t = textMesh.Get()) {
    colorEnable = t->color;
    baseText = t->text;
  }
}

void Button::SetText(const std::string& s) {
  // The key is kept, not its translation, so Translate can be called again after the language
  // changes.
  baseText = s;
  Translate();
}

void Button::Translate() {
  // An empty key leaves the caption as it is, so SetText with an empty string does not blank it;
  // SetTextNoTranslate does.
  if (baseText.empty()) return;
  if (TextMesh* t = textMesh.Get()) t->text = Trl::Get(baseText);
}

void Button::SetTextNoTranslate(const std::string& s) {
  baseText = s;
  TextMesh* t = textMesh.Get();
  if (t) t->text = s;
  // The button's object and the caption's object are both told, and neither needs to have a
  // listener.
  SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  if (t) t->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void Button::SetText2(const std::string& s) {
  if (TextMesh* t = textMesh2.Get()) t->text = Trl::Get(s);
}

void Button::SetParentFunParam(GameObject* p, const std::string& f, int pa) {
  parent = p;
  fun = f;
  param = pa;
}

void Button::SetCaptionColor(Color c) {
  if (TextMesh* t = textMesh.Get()) t->color = c;
}

void Button::Enable() {
  if (enable) return;
  enable = true;
  if (GameObject* l = lockGO.Get()) l->SetActive(false);
  if (auto* r = GetComponent<Renderer>()) {
    r->SetSharedMaterial(materialEnable);
    // Without a disabled material, Disable greys the renderer's material by colour, so white has
    // to be set again here. When the material was swapped, the line above is enough.
    if (!materialDisable && r->sharedMaterial()) r->material()->SetColor(Color{1, 1, 1, 1});
  }
  SetCaptionColor(colorEnable);
}

void Button::Disable() {
  if (!enable) return;
  enable = false;
  if (GameObject* l = lockGO.Get()) l->SetActive(true);
  if (auto* r = GetComponent<Renderer>()) {
    if (materialDisable)
      r->SetSharedMaterial(materialDisable);
    else if (r->sharedMaterial())
      r->material()->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
  }
  SetCaptionColor(colorDisable);
}

void Button::ChangeColor() {
  if (GameObject* i = icon.Get())
    if (auto* r = i->GetComponent<Renderer>()) r->SetSharedMaterial(materialDisable);
  SetCaptionColor(colorGreen);
}

void Button::Down() {
  // The isDown test also protects pressedFrom_: a second Down during a press would record the
  // shrunk scale, 0.9 instead of 1, as the one to return to.
  if (!enable || isDown) return;
  // A second finger makes a gesture, not a press.
  if (Input::touchCount() > 1) return;
  isDown = true;
  pressedFrom_ = transform()->localScale;
  transform()->localScale = pressedFrom_ * downScale;
  MUI_Sound::Play(0);
}

// Back to the look before the press, without a click.
void Button::LetGo() {
  if (!isDown) return;
  isDown = false;
  transform()->localScale = pressedFrom_;
}

void Button::Update() {
  // A drag that began on the button scrolls or pans instead: no click at the release.
  if (isDown && MUI_Input::drag) LetGo();
}

void Button::Up() {
  // After a drag or a disable LetGo has already cleared isDown, so the late release ends here
  // without a click.
  if (!isDown) return;
  // Comes before the checks below, so the button regains its size even when the click is then
  // dropped.
  LetGo();
  // The hub lets the pressed object go when a second finger arrives: that is no click.
  if (Input::touchCount() > 1) return;
  if (!enable) return;
  // An expired lock is cleared only here, at a release, so this has to come before the test of
  // locked.
  if (lockTime < Time::time()) locked = false;
  if (locked) return;
  if (GameObject* p = parent.Get()) p->SendMessage(fun, param);
}

// A held button whose object goes away never hears its release: put its scale back, so
// the next press does not start from the shrunk size.
void Button::OnDisable() { LetGo(); }

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("textMesh", &Button::textMesh)
      .Field("textMesh2", &Button::textMesh2)
      .Field("glow", &Button::glow)
      .Field("lockGO", &Button::lockGO)
      .Field("upgraded", &Button::upgraded)
      .Field("icon", &Button::icon)
      .Field("parent", &Button::parent)
      .Field("fun", &Button::fun)
      .Field("param", &Button::param)
      .Field("enable", &Button::enable)
      .Field("materialDisable", &Button::materialDisable)
      .Field("colorDisable", &Button::colorDisable)
      .Field("colorEnable", &Button::colorEnable)
      .Field("colorGreen", &Button::colorGreen)
      .Field("downScale", &Button::downScale)
      .Message("Down", &Button::Down)
      .Message("Up", &Button::Up)
      .Message("Enable", &Button::Enable)
      .Message("Disable", &Button::Disable);
}
