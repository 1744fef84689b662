#pragma once
// A UI camera with the input hub, UI boxes that record the pointer messages they get, and
// pointer helpers in screen pixels. On the PC profile's 1920x1080 screen the UI camera
// (orthographic, 5 units half height) shows 108 pixels per world unit, centred.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_backButton.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"
#include "toolkit/ToolkitTypes.h"

namespace gwtest {

// Records every pointer message its object receives as "Name:Message".
class MessageRecorder : public engine::Component {
 public:
  static inline std::vector<std::string> got;
  void Down() { got.push_back(name() + ":Down"); }
  void Up() { got.push_back(name() + ":Up"); }
  void Click() { got.push_back(name() + ":Click"); }
  void MoveSlider() { got.push_back(name() + ":MoveSlider"); }
  void Hook() { got.push_back(name() + ":Hook"); }
  void TakeInt(int v) { got.push_back(name() + ":Int " + std::to_string(v)); }
  void TakeBool(bool v) { got.push_back(name() + ":Bool " + (v ? "true" : "false")); }
  void TakeText(std::string v) { got.push_back(name() + ":Text " + v); }
  static void Describe(engine::TypeBuilder<MessageRecorder>& t) {
    t.Message("Down", &MessageRecorder::Down)
        .Message("Up", &MessageRecorder::Up)
        .Message("Click", &MessageRecorder::Click)
        .Message("MoveSlider", &MessageRecorder::MoveSlider)
        .Message("Hook", &MessageRecorder::Hook)
        .Message("TakeInt", &MessageRecorder::TakeInt)
        .Message("TakeBool", &MessageRecorder::TakeBool)
        .Message("TakeText", &MessageRecorder::TakeText);
  }
};

class UiTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterToolkitTypes();
    engine::Register<MessageRecorder>("MessageRecorder");
    MessageRecorder::got.clear();
  }

  // The UI camera at z -10 looking along +z, with the hub.
  MUI_Input* MakeHub() {
    engine::GameObject* cam = engine::CreateGameObject("UICamera");
    cam->transform()->localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    return cam->AddComponent<MUI_Input>();
  }
  // A UI box on the layer "MUI" recording its messages.
  static engine::GameObject* MakeBox(const std::string& name, engine::Vector3 pos,
                                     engine::Vector3 size = {2, 1, 0.1f}) {
    engine::GameObject* g = engine::CreateGameObject(name);
    g->layer = 8;
    g->transform()->localPosition = pos;
    g->AddComponent<engine::BoxCollider>()->size = size;
    g->AddComponent<MessageRecorder>();
    return g;
  }
  // Screen pixel of a world point on the UI plane.
  static engine::Vector2 Px(float x, float y) { return {960 + 108 * x, 540 + 108 * y}; }

  static void Frame() { Frames(1); }
  static void MouseDown(engine::Vector2 p) {
    engine::Input::SetMousePosition(p);
    engine::Input::SetMouseButton(0, true);
    Frame();
  }
  static void MouseMove(engine::Vector2 p) {
    engine::Input::SetMousePosition(p);
    Frame();
  }
  static void MouseUp() {
    engine::Input::SetMouseButton(0, false);
    Frame();
  }
  static std::vector<std::string>& Got() { return MessageRecorder::got; }
};

}  // namespace gwtest
