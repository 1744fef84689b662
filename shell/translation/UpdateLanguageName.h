#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"

// Shows the current language's name on the language button, and again after every
// language load.
class UpdateLanguageName : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<UpdateLanguageName>& t);

 private:
  engine::Task ShowAfterDelay();
  void Show();
};
