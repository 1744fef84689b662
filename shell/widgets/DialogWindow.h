#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "shell/widgets/Button.h"

// The game's simple message box with one OK button. While it shows, the screen's other
// buttons are hidden and its parent stands in front of the camera; the back key closes it
// with a short fade.
class DialogWindow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttons;  // the screen's buttons, hidden while it shows
  engine::Ref<Button> button;               // child "ButtonOK"
  engine::Ref<engine::TextMesh> textMesh;   // child "Text"
  engine::Ref<engine::TextMesh> textDMesh;  // child "TextD"
  engine::Vector3 startPos{};               // where its parent stands while it is hidden
  bool hiding = false;

  void Setup(const std::string& text, const std::string& textD, const std::string& buttonText,
             engine::GameObject* buttonGO, const std::string& fun, int param);
  void SafeCameraPos();
  void DisableStart();
  engine::Task Hide();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void Describe(engine::TypeBuilder<DialogWindow>& t);

 private:
  void FindParts();
  engine::GameObject* Parent() const;
};
