#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

// The info line of a cloud screen: a message, coloured as information or warning.
class CloudSave_InfoMessage : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;
  engine::Color textColorInfo{1, 1, 1, 1};
  engine::Color textColorWarning{0.8f, 0, 0, 1};
  engine::Ref<engine::GameObject> warningIcon;
  bool isWarning = false;

  void ShowText(const std::string& txt, bool warning);
  std::string GetText() const;
  bool IsWarning() const { return isWarning; }

  static void Describe(engine::TypeBuilder<CloudSave_InfoMessage>& t);
};
