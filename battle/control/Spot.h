#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// A placement spot: the ground marker (tagged "Spot") on which one unit stands. Its
// upgrade level shows as the tint, protection as the hexagonal marker; the controller
// reads `upgrade`, `protect` and `moved`, and the mission snapshot restores them.
class Spot : public engine::Component {
 public:
  int upgrade = 0;  // level 0 to 3
  int protect = 0;  // 1 when protected
  float scale = 2;  // uniform scale applied at wake-up
  engine::Renderer* r = nullptr;
  int moved = 0;  // 1 once the spot was moved

  // The protected marker, and the plain one (loaded, never applied).
  static inline std::shared_ptr<engine::Material> materialHex;
  static inline std::shared_ptr<engine::Material> materialCircle;

  // The tint ("_TintColor") of levels 0 to 3.
  static engine::Color LevelTint(int level);

  // Stores the level; levels 0 to 3 also set their tint.
  void SetUpgrade(int i);
  void Upgrade();  // "Upgrade": the next level, up to 3
  void Protect();  // "Protect"
  void Move(engine::Vector3 pos);
  bool CanUpgrade() const { return upgrade < 3; }
  bool CanProtect() const { return protect <= 0; }

  void Awake() override;
  static void ResetStatics();
  static void Describe(engine::TypeBuilder<Spot>& t);
};
