/*
 * Places a copy of a randomly drawn template; an empty list or an empty entry gives nullptr, so
 * callers must expect no object.
 */
#include "battle/control/SpawnerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"

using namespace engine;

GameObject* SpawnerData::SpawnZombie(Vector3 pos) {
  if (prefab.empty()) return nullptr;
  const auto& t = Random::Element(prefab);
  return t ? Instantiate(*t, pos, Quaternion::identity()) : nullptr;
}

void SpawnerData::Describe(TypeBuilder<SpawnerData>& t) { t.Field("prefab", &SpawnerData::prefab); }
