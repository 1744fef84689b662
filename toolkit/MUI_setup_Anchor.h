#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Stretches its object's horizontal position from the 4:3 design frame to the real
// aspect ratio; objects at the left or right design edge are also pulled into the
// safe area. Changes are followed every 30 frames, once they have held for one period,
// and announced with "ContentsChanged" to the object and its descendants.
class MUI_setup_Anchor : public engine::Component {
 public:
  bool hideOnStart = true;
  engine::Vector3 localPos{};
  float currRatio = 1;
  int counter = 0;
  int delayUpdatePos = 0;
  int anchorX = 0;  // -1 left edge, +1 right edge, 0 none
  engine::Rect currSafeArea{};

  void UpdatePos(bool fromChanged);
  static std::string FullObjectPath(const engine::GameObject* obj);

  void Awake() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_setup_Anchor>& t);
};
