#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}

// The zombie templates of a battle scene, on its object "Player/Scripts". Each carries a
// walking enemy.
class SpawnerData : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Template>> prefab;

  // A copy of a random template at pos, unturned; nullptr when the list is empty.
  engine::GameObject* SpawnZombie(engine::Vector3 pos);

  static void Describe(engine::TypeBuilder<SpawnerData>& t);
};
