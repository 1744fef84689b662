#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Places an icon beside a text once the text has its final size: to its right or left,
// a margin (screen-scale units) away. Again on "AdjustToText".
class CloudSave_AdjustIconToText : public engine::Component {
 public:
  engine::Ref<engine::GameObject> textObject;  // none: the parent
  bool toRight = false;
  float margin = 0;

  void AdjustToText();

  void Start() override { AdjustToText(); }
  static void Describe(engine::TypeBuilder<CloudSave_AdjustIconToText>& t);

 private:
  engine::Task Adjust();
};
