#pragma once
#include <string>

#include "engine/core/Component.h"

// A translation checker: steps through numbered keys `text` + min ... `text` + max and
// shows each on its 3D text, translated and wrapped.
class CheckTexts : public engine::Component {
 public:
  std::string text;
  int min = 1;
  int max = 37;
  int current = 0;

  void Next();
  void Previous();

  void Start() override { current = min; }
  static void Describe(engine::TypeBuilder<CheckTexts>& t);

 private:
  void Show();
};
