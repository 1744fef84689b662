#pragma once
// The game's test world with everything up to the menus registered, and a player's taps on
// the real screens: at the screen point where the camera that draws an object sees it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "shell/menus/MenusTypes.h"
#include "tests/support/GameTest.h"

namespace gwtest {

class MenusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterMenusTypes();
  }

  // Loads a scene and lets it start (first frames, fades begun).
  static void Open(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    Frames(2);
  }
  // By path from a root, inactive objects included.
  static engine::GameObject* Object(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    size_t slash = path.find('/');
    for (engine::GameObject* r : engine::World::Roots()) {
      if (g) break;
      if (r->name != path.substr(0, slash) || r->IsMarkedForRemoval()) continue;
      if (slash == std::string::npos) {
        g = r;
      } else if (engine::Transform* t = r->transform()->Find(path.substr(slash + 1))) {
        g = t->gameObject();
      }
    }
    EXPECT_TRUE(g) << "no object " << path;
    return g;
  }
  template <class T>
  static T* Get(const std::string& path) {
    engine::GameObject* g = Object(path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    EXPECT_TRUE(c) << "nothing of the kind on " << path;
    return c;
  }
  static std::string Text(const std::string& path) {
    auto* t = Get<engine::TextMesh>(path);
    return t ? t->text : std::string();
  }
  // A press and a release over the object, a frame each, then one more frame.
  static void Tap(const std::string& path) {
    engine::GameObject* g = Object(path);
    if (!g) return;
    engine::Vector3 p{-1, -1, -1};
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->cullingMask & (1 << g->layer)) p = c->WorldToScreenPoint(g->transform()->position());
    ASSERT_GE(p.z, 0) << path << " is behind every camera";
    engine::Input::SetMousePosition({p.x, p.y});
    engine::Input::SetMouseButton(0, true);
    Frames(1);
    engine::Input::SetMouseButton(0, false);
    Frames(2);
  }
};

}  // namespace gwtest
