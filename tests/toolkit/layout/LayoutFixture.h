#pragma once
// Builds small UI trees in code: objects are made under an inactive root, configured,
// and only then switched on, so creation steps see their field values as they would
// when loaded from a scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"
#include "toolkit/MUI_ClippedScroll.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"
#include "toolkit/ToolkitTypes.h"

namespace gwtest {

class LayoutTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterToolkitTypes();
    root = engine::CreateGameObject("Root");
    root->SetActive(false);
  }

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr,
                           engine::Vector3 pos = {}, engine::Vector3 scale = {1, 1, 1}) {
    engine::GameObject* g = engine::CreateGameObject(name);
    g->transform()->SetParent((parent ? parent : root)->transform(), false);
    g->transform()->localPosition = pos;
    g->transform()->localScale = scale;
    return g;
  }
  // A unit quad scaled to the given size.
  engine::GameObject* Quad(const std::string& name, engine::GameObject* parent, engine::Vector3 pos,
                           engine::Vector3 scale) {
    engine::GameObject* g = Make(name, parent, pos, scale);
    g->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::LoadAsset("Quad");
    g->AddComponent<engine::MeshRenderer>();
    return g;
  }
  engine::TextMesh* Text(const std::string& name, engine::GameObject* parent,
                         const std::string& text, const std::string& font = "Fixed") {
    engine::GameObject* g = Make(name, parent);
    g->AddComponent<engine::MeshRenderer>();
    auto* tm = g->AddComponent<engine::TextMesh>();
    tm->font = engine::Font::LoadAsset(font);
    tm->text = text;
    return tm;
  }
  // The orthographic UI camera (half height 5) with the input hub on it.
  engine::Camera* UICamera() {
    engine::GameObject* g = Make("MUI_Camera", nullptr, {0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    g->AddComponent<MUI_Input>();
    return cam;
  }
  void Activate() { root->SetActive(true); }

  engine::GameObject* root = nullptr;
};

}  // namespace gwtest
