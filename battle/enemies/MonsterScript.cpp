/*
 * Answers target searches with linear scans over the enemy, bird and dog lists, and applies area
 * effects by messaging the entries that pass a reach test. Searches share two helpers: one returns
 * the first match, the other carries a running best from list to list. A message can make its
 * receiver leave the list being walked, so the sending loop rereads the size after each send, and
 * the tesla chain works from handles collected beforehand. Start publishes the instance and sets
 * the tesla and dog limits.
 */
#include "battle/enemies/MonsterScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeManager.h"

using namespace engine;

namespace {

// The entry's object when it still exists and is active; the registry skips the rest.
GameObject* Live(const Ref<GameObject>& r) {
  GameObject* go = r.Get();
  return go && go->activeInHierarchy() ? go : nullptr;
}

float SqrDist(const GameObject* go, Vector3 pos) {
  return (go->transform()->position() - pos).sqrMagnitude();
}

bool Named(const GameObject* go, const char* marker) { return go->name == marker; }

// Stops at the first entry that passes, so the result depends on list order and not on distance. A
// range of 0 matches nothing, since no squared distance lies below 0.
template <class Filter>
GameObject* First(const std::vector<Ref<GameObject>>& list, Vector3 pos, float range,
                  Filter&& keep) {
  const float r2 = range * range;
  for (const auto& e : list)
    if (GameObject* go = Live(e); go && keep(go) && SqrDist(go, pos) < r2) return go;
  return nullptr;
}

// Continues a nearest search: `best` is the running best squared distance.
template <class Filter>
void Nearest(const std::vector<Ref<GameObject>>& list, Vector3 pos, float& best, GameObject*& found,
             Filter&& keep) {
  for (const auto& e : list) {
    GameObject* go = Live(e);
    if (!go || !keep(go)) continue;
    float d2 = SqrDist(go, pos);
    // Range 10 starts `best` at 100. A walker 6 away lowers it to 36, and a dog 7 away (49) in the
    // next list then loses.
    if (d2 < best) {
      best = d2;
      found = go;
    }
  }
}

constexpr auto any = [](const GameObject*) { return true; };

}  // namespace

bool MonsterScript::CanAddMonster() const { return enemy.size() < maxMonsters; }
bool MonsterScript::CanAddBird() const { return bird.size() < maxBirds; }
// dogMax is 0 until Start has run, so no dog fits before then. The cast keeps the comparison
// signed.
bool MonsterScript::CanAddDog() const { return static_cast<int>(dog.size()) < dogMax; }

void MonsterScript::RemoveFrom(List& list, GameObject* go) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == go) {
      // Order is given up for a removal without shifting. If the match is itself the last entry,
      // it is assigned to itself and popped. SendToEach relies on the last entry landing in this
      // slot.
      list[i] = list.back();
      list.pop_back();
      return;
    }
  }
}

GameObject* MonsterScript::GetMonsterTower(Vector3 pos, float range) const {
  return First(enemy, pos, range, any);
}

GameObject* MonsterScript::GetZombieInRange(Vector3 pos, float range) const {
  return First(enemy, pos, range, any);
}

GameObject* MonsterScript::GetMonsterSentryGun(Vector3 pos, float range) const {
  // Walkers that start out crawling are named "c" by ZombieBasicBehavior, which renames them "z"
  // when they get up, so they count as targets here from then on.
  return First(enemy, pos, range, [](const GameObject* go) { return !Named(go, "c"); });
}

GameObject* MonsterScript::GetNearestMonsterTower(Vector3 pos, float range) const {
  float best = range * range;
  GameObject* found = nullptr;
  Nearest(enemy, pos, best, found, any);
  return found;
}

GameObject* MonsterScript::GetNearestMonsterGround(Vector3 pos, float range) const {
  float best = range * range;
  GameObject* found = nullptr;
  Nearest(enemy, pos, best, found, any);
  Nearest(dog, pos, best, found, any);
  return found;
}

GameObject* MonsterScript::GetNearestMonster(Vector3 pos, float range) const {
  float best = range * range;
  GameObject* found = nullptr;
  Nearest(enemy, pos, best, found, any);
  Nearest(bird, pos, best, found, any);
  Nearest(dog, pos, best, found, any);
  return found;
}

GameObject* MonsterScript::GetNearestBirdOrMonster(Vector3 pos, float range) const {
  // A bird in reach wins even when a walker stands closer. The fallback runs only when no bird
  // passed the same range test.
  if (GameObject* b = First(bird, pos, range, any)) return b;
  return GetNearestMonster(pos, range);
}

GameObject* MonsterScript::GetNearestBoss(Vector3 pos, float range) const {
  // Takes the first entry named "b" in reach, not the closest one. Without one, the nearest enemy
  // of all three lists is returned.
  if (GameObject* b = First(enemy, pos, range, [](const GameObject* go) { return Named(go, "b"); }))
    return b;
  return GetNearestMonster(pos, range);
}

GameObject* MonsterScript::GetNearestMonsterForFreezer(Vector3 pos, float range) const {
  auto notFrozen = [](const GameObject* go) { return !Named(go, "f"); };
  float best = range * range;
  GameObject* found = nullptr;
  Nearest(enemy, pos, best, found, notFrozen);
  Nearest(dog, pos, best, found, notFrozen);
  return found;
}

GameObject* MonsterScript::FindTargetForBazooka(Vector3 pos, float shootRange,
                                                float hitRange) const {
  // With hitRange 3 and shootRange 10 the limits are 9 and 100: an enemy 3 away is refused, one 5
  // away (25) is taken. A dog is returned only when no walker fits.
  const float lo = hitRange * hitRange, hi = shootRange * shootRange;
  for (const List* list : {&enemy, &dog})
    for (const auto& e : *list)
      if (GameObject* go = Live(e)) {
        float d2 = SqrDist(go, pos);
        if (d2 > lo && d2 < hi) return go;
      }
  return nullptr;
}

bool MonsterScript::InCone(Vector3 d, Vector3 dir, float mDot) {
  float len = d.magnitude();
  // The guard avoids dividing by zero when the enemy stands on the origin; the dot product is then
  // 0, which passes only a negative mDot. With a unit `dir` the dot product is the cosine of the
  // angle, so an mDot of 0.5 accepts less than 60 degrees to each side.
  Vector3 u = len > 0.00001f ? d / len : Vector3::zero();
  return mDot < Vector3::Dot(dir, u);
}

bool MonsterScript::InCorridor(Vector3 d, Vector3 dir, float range) {
  if (d.sqrMagnitude() >= range * range) return false;
  // Drops whatever stands behind the shooter or exactly level with it.
  if (Vector3::Dot(dir, d) <= 0) return false;
  // P lies across the line of fire; |P . d| < |P|^2 keeps a strip 0.8 to each side.
  Vector3 p = Vector3(dir.z, dir.y, -dir.x) * 0.8f;
  // For dir (0, 0, 1), p is (0.8, 0, 0) and p2 is 0.64. An enemy 0.5 to the side gives 0.4 and is
  // inside; one 1 to the side gives 0.8 and is outside. `dir` should have unit length, as the
  // strip widens in proportion to it.
  float side = Vector3::Dot(p, d), p2 = p.sqrMagnitude();
  return side < p2 && side > -p2;
}

GameObject* MonsterScript::GetMonsterInCone(Vector3 pos, Vector3 dir, float mDot,
                                            float range) const {
  const float r2 = range * range;
  for (const auto& e : enemy)
    if (GameObject* go = Live(e)) {
      Vector3 d = go->transform()->position() - pos;
      if (d.sqrMagnitude() < r2 && InCone(d, dir, mDot)) return go;
    }
  return nullptr;
}

GameObject* MonsterScript::GetMonsterInFrontDist(Vector3 pos, Vector3 dir, float range,
                                                 bool crawlers) const {
  for (const auto& e : enemy)
    if (GameObject* go = Live(e)) {
      if (!crawlers && Named(go, "c")) continue;
      if (InCorridor(go->transform()->position() - pos, dir, range)) return go;
    }
  return nullptr;
}

std::vector<GameObject*> MonsterScript::Get_n_Monsters(Vector3 pos, float range, int num,
                                                       const GameObject* except) const {
  // A negative `num` yields no slots. Matches fill the vector from the front, so the first nullptr
  // marks the end, which ElectroChain uses to stop.
  std::vector<GameObject*> out(static_cast<size_t>(std::max(num, 0)), nullptr);
  const float r2 = range * range;
  size_t n = 0;
  for (const auto& e : enemy) {
    if (n == out.size()) break;
    GameObject* go = Live(e);
    if (go && go != except && SqrDist(go, pos) < r2) out[n++] = go;
  }
  return out;
}

template <class InReach>
void MonsterScript::SendToEach(List& list, InReach&& inReach, const BattleMessage& m,
                               const Value& arg) {
  // Signed on purpose, because `i` may step back to -1. With A, B, C and A dying at slot 0, C
  // moves there, the size falls from 3 to 2, and the loop visits C at 0 and then B at 1. Reach is
  // tested just before each send, so it uses the enemy's position at that moment.
  int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    GameObject* go = Live(list[static_cast<size_t>(i)]);
    if (!go || !inReach(go)) continue;
    BattleMessages::Send(go, m, arg);
    int now = static_cast<int>(list.size());
    // A receiver that died left the list and the last entry took its slot: visit the
    // slot again. (A list that grew is not revisited: nobody would be hit twice.)
    if (now < count) --i;
    count = now;
  }
}

namespace {
auto WithinRange(Vector3 pos, float range) {
  const float r2 = range * range;
  // Captured by value, because the returned test outlives this call's parameters.
  return [pos, r2](const GameObject* go) { return SqrDist(go, pos) < r2; };
}
}  // namespace

void MonsterScript::HitMonster(Vector3 pos, float range, HitVector damage) {
  auto reach = WithinRange(pos, range);
  SendToEach(enemy, reach, BattleMessages::Hit, damage);
  SendToEach(dog, reach, BattleMessages::Hit, damage);
  SendToEach(bird, reach, BattleMessages::Hit, damage);
}

void MonsterScript::HitMonsterInFrontDist(Vector3 pos, Vector3 dir, float range, float damage) {
  auto reach = [pos, dir, range](const GameObject* go) {
    // Shots along the line pass over crawlers; SetFireMonsterInFrontDist uses the same corridor
    // without that exception.
    return !Named(go, "c") && InCorridor(go->transform()->position() - pos, dir, range);
  };
  SendToEach(enemy, reach, BattleMessages::Hit, MakeGroundHit(pos, damage));
}

void MonsterScript::SetFireMonsterInFrontDist(Vector3 pos, Vector3 dir, float range, float damage) {
  auto reach = [pos, dir, range](const GameObject* go) {
    return InCorridor(go->transform()->position() - pos, dir, range);
  };
  SendToEach(enemy, reach, BattleMessages::SetFire, damage);
}

void MonsterScript::SetFireMonster(Vector3 pos, float range, float damage) {
  auto reach = WithinRange(pos, range);
  // Birds are left out here, as they are from freezing, feeding and acid; among the area effects
  // only HitMonster walks their list.
  SendToEach(enemy, reach, BattleMessages::SetFire, damage);
  SendToEach(dog, reach, BattleMessages::SetFire, damage);
}

void MonsterScript::FreezeMonster(Vector3 pos, float range, float fTime) {
  auto reach = WithinRange(pos, range);
  SendToEach(enemy, reach, BattleMessages::HitFreeze, fTime);
  SendToEach(dog, reach, BattleMessages::HitFreeze, fTime);
}

void MonsterScript::FeedMonster(Vector3 pos, float range, float feedTime) {
  auto reach = WithinRange(pos, range);
  SendToEach(enemy, reach, BattleMessages::Feed, feedTime);
  SendToEach(dog, reach, BattleMessages::Feed, feedTime);
}

void MonsterScript::AcidMonster(Vector3 pos, float range) {
  auto reach = WithinRange(pos, range);
  SendToEach(enemy, reach, BattleMessages::HitAcid, Value());
  SendToEach(dog, reach, BattleMessages::HitAcid, Value());
}

void MonsterScript::HitMonsterByBulldozer(Vector3 pos, float range, float damage) {
  SendToEach(enemy, WithinRange(pos, range), BattleMessages::HitByBulldozer,
             MakeGroundHit(pos, damage));
}

void MonsterScript::ElectroChain(Vector3 startPos, GameObject* target, float range,
                                 const std::shared_ptr<Template>& bolt, float damage) {
  if (!target) return;
  const Vector3 up(0, 2, 0);
  // Read before the strike: the target may die and leave the registry.
  const Vector3 struck = target->transform()->position();
  Ref<GameObject> first(target);
  CreateElectro(startPos, struck + up, bolt);
  BattleMessages::Send(target, BattleMessages::GetUpHit, MakeGroundHit(startPos, damage));

  // Neighbours are taken in list order around the first target, not around each later link. A
  // range of 5 with teslaRangePlus 0.5 reaches 5.5 from the struck point. The first target is
  // excluded so that the chain does not strike it again.
  std::vector<GameObject*> near =
      Get_n_Monsters(struck, range + teslaRangePlus, teslaHits, first.Get());
  // Raw pointers become handles before the next message goes out, since a strike may destroy an
  // enemy further along the chain.
  std::vector<Ref<GameObject>> chain(near.begin(), near.end());
  Vector3 link = struck + up;
  int links = 0;
  for (const auto& r : chain) {
    // An empty handle comes from an unfilled slot, and nothing follows it. An enemy destroyed
    // since is only skipped below, so the chain goes on from the last point struck.
    if (r.IsEmpty() || links >= teslaHits) break;
    GameObject* go = r.Get();
    if (!go) continue;  // removed by an earlier link of this strike
    Vector3 next = go->transform()->position() + up;
    CreateElectro(link, next, bolt);
    BattleMessages::Send(go, BattleMessages::GetUpHit, MakeGroundHit(link, damage));
    link = next;
    ++links;
  }
}

void MonsterScript::CreateElectro(Vector3 startPos, Vector3 endPos,
                                  const std::shared_ptr<Template>& bolt) {
  if (!bolt) return;
  GameObject* go = Instantiate(*bolt, (startPos + endPos) * 0.5f, Quaternion::identity());
  if (!go) return;
  go->SetActive(true);
  Transform* t = go->transform();
  // The extra 0.4 lets the bolt overlap both ends. For points 10 apart it becomes 10.4 long and
  // its x scale grows by 0.52.
  float len = (startPos - endPos).magnitude() + 0.4f;
  Vector3 s = t->localScale;
  t->localScale = Vector3(s.x + 0.05f * len, len, s.z);
  t->LookAt(startPos);
  Vector3 e = t->localEulerAngles();
  // The length was put on the y axis while LookAt aims the z axis, so a quarter turn in pitch lays
  // the bolt along the line. It has to follow LookAt, which sets the rotation anew.
  e.x += 90;
  t->SetLocalEulerAngles(e);
  Destroy(go, 0.4f);
}

void MonsterScript::StartTesla() {
  teslaHits = 2;
  teslaRangePlus = 0;
  // Each later check overwrites the earlier ones, so the highest upgrade owned decides. Owning 154
  // gives 5 hits and 2 extra range whether or not the lower two are owned.
  if (UpgradeManager::Has(152)) teslaHits = 3, teslaRangePlus = 0.5f;
  if (UpgradeManager::Has(153)) teslaHits = 4, teslaRangePlus = 1;
  if (UpgradeManager::Has(154)) teslaHits = 5, teslaRangePlus = 2;
}

void MonsterScript::Start() {
  instance = this;
  StartTesla();
  int dogs = MissionManager::GetZombieDogsNum();
  // One dog a mission would make a lonely cap: two may run at once.
  dogMax = dogs == 1 ? 2 : dogs;
}

void MonsterScript::OnDestroy() {
  // If another registry has started in the meantime, its pointer must survive the end of this one.
  if (instance == this) instance = nullptr;
}

void MonsterScript::Describe(TypeBuilder<MonsterScript>& t) {
  t.Field("teslaHits", &MonsterScript::teslaHits)
      .Field("teslaRangePlus", &MonsterScript::teslaRangePlus)
      .Field("dogMax", &MonsterScript::dogMax);
}
