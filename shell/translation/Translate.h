#pragma once
#include <string>

#include "engine/core/Component.h"

// Translates the text of its object's text mesh: the mesh holds a key in the scene, and
// shows that key's text once the scene runs.
class Translate : public engine::Component {
 public:
  std::string oryginalText;

  void Start() override { TranslateText(); }
  void TranslateText();
  // For a text that code changed to a new key: take it as the key again.
  void TranslateFromStart();

  static void Describe(engine::TypeBuilder<Translate>& t);
};
