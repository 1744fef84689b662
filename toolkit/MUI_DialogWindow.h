#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "engine/render/TextMesh.h"

// The toolkit dialog: texts, buttons to show or hide and a picture, set by messages
// from the screen that opens it.
class MUI_DialogWindow : public engine::Component {
 public:
  std::vector<engine::Ref<engine::TextMesh>> textMesh;
  std::vector<engine::Ref<engine::GameObject>> button;
  engine::Ref<engine::GameObject> picture;

  // Out-of-range indices are ignored.
  void SetText(int index, const std::string& text);
  void SetText0(std::string text) { SetText(0, text); }
  void SetText1(std::string text) { SetText(1, text); }
  void SetText2(std::string text) { SetText(2, text); }
  void SetText3(std::string text) { SetText(3, text); }
  void ShowButton(int i);
  void HideButton(int i);
  void SetPictureMaterial(const engine::Value& material);

  static void Describe(engine::TypeBuilder<MUI_DialogWindow>& t);
};
