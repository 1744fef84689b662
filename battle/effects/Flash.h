#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

// A full-screen flash that fades from 0.6 opacity to nothing over its duration, drawn in
// the overlay pass.
class Flash : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> theTexture;  // made at start: one pixel
  float StartTime = -2;
  float duration = 0;
  engine::Color color{1, 1, 1, 1};
  bool isActive = false;

  void FlashWhite(float dur);
  void FlashRed(float dur);
  void FlashGreen(float dur);
  void FlashYellow(float dur);
  void FlashOn(float dur);  // the colour it had

  void Start() override;
  void OnGUI() override;
  static void Describe(engine::TypeBuilder<Flash>& t);
};
