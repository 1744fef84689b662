#pragma once
// Text fields driven through the real input hub: fields of fixed-width characters (each
// 0.5 units wide), clicks at their screen points, keys and typed text frame by frame.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/toolkit/UiTestSupport.h"
#include "toolkit/MUI_InputText.h"
#include "toolkit/MUI_setup_TextArea.h"

namespace gwtest {

class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeHub();
  }

  // A field `chars` characters wide centred at pos, under parent when given. Its text
  // starts at x - chars / 4.
  static MUI_InputText* MakeField(const std::string& name, engine::Vector3 pos,
                                  engine::Transform* parent = nullptr, int chars = 10,
                                  const char* font = "Fixed", bool withArea = true) {
    using namespace engine;
    GameObject* f = CreateGameObject(name);
    f->SetActive(false);  // its components wake with their fields set
    f->layer = 8;
    if (parent) f->transform()->SetParent(parent, false);
    f->transform()->localPosition = pos;
    f->AddComponent<BoxCollider>()->size = {chars * 0.5f, 0.8f, 0.1f};
    GameObject* t = CreateGameObject("Text");
    t->layer = 8;
    t->transform()->SetParent(f->transform(), false);
    t->transform()->localPosition = {-chars * 0.25f, 0, 0};
    auto* tm = t->AddComponent<TextMesh>();
    tm->font = Font::LoadAsset(font);
    tm->characterSize = 0.5f;
    tm->anchor = TextAnchor::MiddleLeft;
    t->AddComponent<MeshRenderer>();
    if (withArea) t->AddComponent<MUI_setup_TextArea>()->W = chars * 0.5f;
    auto* field = f->AddComponent<MUI_InputText>();
    field->textMesh = tm;
    f->SetActive(true);
    return field;
  }
  static std::string Shown(MUI_InputText* f) { return f->textMesh->text; }
  static int Cursor(MUI_InputText* f) { return static_cast<int>(f->textBeforeCursor.size()); }

  // Through the UI camera, so that any device's screen works.
  static engine::Vector2 ScreenPoint(engine::Vector2 worldXY) {
    engine::Vector3 s = MUI_Input::GetCamera()->WorldToScreenPoint({worldXY.x, worldXY.y, 0});
    return {s.x, s.y};
  }
  static void ClickAt(engine::Vector2 worldXY) {
    MouseDown(ScreenPoint(worldXY));
    MouseUp();
  }
  static void ClickOn(engine::Component* c) {
    engine::Vector3 p = c->transform()->position();
    ClickAt({p.x, p.y});
  }
  static void Type(const std::string& s) {
    engine::Input::AddTyped(s);
    Frame();
  }
  static void Key(engine::KeyCode k) {
    engine::Input::SetKey(k, true);
    Frame();
    engine::Input::SetKey(k, false);
    Frame();
  }
};

}  // namespace gwtest
