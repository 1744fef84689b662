#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}
class MonsterScript;
class SpawnerData;
class TeamManager;

// A spawn area: an invisible box of the battle scene ("Spawners/spawner" + n) from which
// walking enemies, birds, dogs and monsters enter. The wave controller writes the three
// counts at each wave start; the area releases walkers every `timeMin` to `timeMax`
// seconds while the registry has room and the player has units on the field. Birds and
// dogs come only while walkers are still to come, at most one per attempt, within the
// registry's caps, and never counted against the wave.
class Spawner : public engine::Component {
 public:
  float timeMin = 3;  // seconds between walker releases
  float timeMax = 5;
  int amount = 0;       // walkers still to release in this wave
  int birdsAmount = 0;  // above 0: birds may come in this wave
  int dogsAmount = 0;   // above 0: dogs and monsters may come in this wave
  engine::Ref<TeamManager> team;
  int time = 0;  // game time, whole seconds, of the next walker release
  int timeBird = 0;
  int timeDog = 0;
  engine::Ref<SpawnerData> spawnerData;
  engine::Ref<MonsterScript> monsterScript;
  float dx = 0, dz = 0;                          // half sizes of the release box
  std::shared_ptr<engine::Template> birdPrefab;  // "Raven"
  std::shared_ptr<engine::Template> dogPrefab;   // "ZombieDog"
  // The monsters this area may release on its dog timer, in the dogs' place: one draw
  // picks the dog or one of these. Scene data; empty in the early missions.
  std::vector<std::shared_ptr<engine::Template>> monsterPrefab;

  void ResetTime();
  void SpawnBird();
  void SpawnDog();

  void Start() override;
  static void Describe(engine::TypeBuilder<Spawner>& t);

 private:
  engine::Task Idle();
  engine::Task Spawn();
  bool HasUnits() const;
  engine::Vector3 RandomPoint(float height) const;
};
