/*
 * Releases walkers, birds and dogs at random points of a box from one loop, Idle, which compares
 * three separate timers with the game time every half second. Each attempt sets its own timer
 * again whether or not anything came out, so a refused one waits a full new interval. Walkers go
 * through SpawnerData and use up amount; birds and dogs are copied directly and only need their
 * counts above zero.
 */
#include "battle/control/Spawner.h"

#include "battle/control/SpawnerData.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"

using namespace engine;

void Spawner::Start() {
  birdPrefab = Template::LoadAsset("Raven");
  dogPrefab = Template::LoadAsset("ZombieDog");
  amount = birdsAmount = 0;
  if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
  if (GameObject* t = GameObject::Find("Team")) {
    team = t->GetComponent<TeamManager>();
    monsterScript = t->GetComponent<MonsterScript>();
  }
  if (GameObject* s = GameObject::Find("Player/Scripts"))
    spawnerData = s->GetComponent<SpawnerData>();
  dx = transform()->localScale.x / 2;
  dz = transform()->localScale.z / 2;
  ResetTime();
  timeBird = static_cast<int>(Time::time() + static_cast<float>(Random::Range(10, 50)));
  timeDog = static_cast<int>(Time::time() + static_cast<float>(Random::Range(5, 10)));
  StartCoroutine(Idle());
}

void Spawner::ResetTime() {
  // The cast drops the fraction: at 10.4 seconds a draw of 3.5 gives 13.9, stored as 13, so a
  // release can fall due up to a second early.
  time = static_cast<int>(Time::time() + Random::Range(timeMin, timeMax));
}

bool Spawner::HasUnits() const { return team && team->memberCount > 0; }

Vector3 Spawner::RandomPoint(float height) const {
  Vector3 p = transform()->position();
  float x = Random::Range(-dx, dx);
  float z = Random::Range(-dz, dz);
  return Vector3(p.x + x, p.y + height, p.z + z);
}

Task Spawner::Idle() {
  for (;;) {
    co_await WaitForSeconds(0.5f);
    float now = Time::time();
    if (now > static_cast<float>(time)) StartCoroutine(Spawn());
    if (now > static_cast<float>(timeBird)) SpawnBird();
    if (now > static_cast<float>(timeDog)) SpawnDog();
  }
}

Task Spawner::Spawn() {
  // A refused walker is not lost: amount stays as it is and the release is tried again after a new
  // interval.
  if (amount <= 0 || !monsterScript || !monsterScript->CanAddMonster() || !HasUnits()) {
    ResetTime();
    co_return;
  }
  if (SpawnerData* data = spawnerData.Get()) data->SpawnZombie(RandomPoint(0));
  ResetTime();
  co_await NextFrame();
  // Until this runs, a frame after the release, amount still includes the walker just placed.
  amount -= 1;
}

void Spawner::SpawnBird() {
  if (amount > 0 && birdsAmount > 0 && monsterScript && monsterScript->CanAddBird() && HasUnits() &&
      birdPrefab)
    Instantiate(*birdPrefab, RandomPoint(4), Quaternion::identity());
  timeBird = static_cast<int>(Time::time() + static_cast<float>(Random::Range(10, 20)));
}

void Spawner::SpawnDog() {
  if (amount > 0 && dogsAmount > 0 && monsterScript && monsterScript->CanAddDog() && HasUnits()) {
    std::shared_ptr<Template> t = dogPrefab;
    if (!monsterPrefab.empty()) {
      // With two monsters listed the draw is 0 to 2: 0 keeps the dog, 1 and 2 take entries 0 and
      // 1.
      size_t pick = Random::Index(monsterPrefab.size() + 1);
      if (pick > 0) t = monsterPrefab[pick - 1];
    }
    if (t) Instantiate(*t, RandomPoint(0), Quaternion::identity());
  }
  timeDog = static_cast<int>(Time::time() + static_cast<float>(Random::Range(6, 15)));
}

void Spawner::Describe(TypeBuilder<Spawner>& t) {
  t.Field("timeMin", &Spawner::timeMin)
      .Field("timeMax", &Spawner::timeMax)
      .Field("amount", &Spawner::amount)
      .Field("birdsAmount", &Spawner::birdsAmount)
      .Field("dogsAmount", &Spawner::dogsAmount)
      .Field("monsterPrefab", &Spawner::monsterPrefab);
}
