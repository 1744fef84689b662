#pragma once
#include <string>

#include "engine/core/Component.h"

// A developer scene's check of the network: fetches `url` (in its secure form) once and
// shows the reply on its text mesh.
class ConnectionTest : public engine::Component {
 public:
  std::string url;

  void Start() override;
  static void Describe(engine::TypeBuilder<ConnectionTest>& t);

 private:
  engine::Task Run();
};
