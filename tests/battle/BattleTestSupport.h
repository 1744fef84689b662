#pragma once
// Small pieces the battle tests share: the battle's test world, a stand-in enemy that records the
// battle messages it gets and leaves the registry when its hit points run out.
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/enemies/MonsterScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "tests/support/GameTest.h"

namespace gwtest {

// The game's test world with the battle's component classes registered too.
class BattleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterBattleTypes();
  }
};

class RecordingEnemy : public engine::Component {
 public:
  enum class Kind { Walker, Dog, Bird };
  Kind kind = Kind::Walker;
  float hp = 100;
  std::vector<std::string> got;  // message names in arrival order
  std::vector<engine::Vector4> hits;

  static inline std::vector<std::string> order;  // "name:message" across every enemy

  void Note(const char* m) {
    got.push_back(m);
    order.push_back(gameObject()->name + ":" + m);
  }
  void Hit(engine::Vector4 h) {
    Note("Hit");
    hits.push_back(h);
    hp -= std::fabs(h.w);
    if (hp <= 0) Leave();
  }
  void GetUpHit(engine::Vector4 h) {
    Note("GetUpHit");
    hits.push_back(h);
  }
  void HitByBulldozer(engine::Vector4 h) {
    Note("HitByBulldozer");
    hits.push_back(h);
  }
  void SetFire(float) { Note("SetFire"); }
  void HitFreeze(float) { Note("HitFreeze"); }
  void Feed(float) { Note("Feed"); }
  void HitAcid() { Note("HitAcid"); }

  void Leave() {
    auto* reg = MonsterScript::instance;
    if (!reg) return;
    if (kind == Kind::Walker) reg->Remove(gameObject());
    if (kind == Kind::Dog) reg->RemoveDog(gameObject());
    if (kind == Kind::Bird) reg->RemoveBird(gameObject());
  }

  static void Describe(engine::TypeBuilder<RecordingEnemy>& t) {
    t.Message("Hit", &RecordingEnemy::Hit)
        .Message("GetUpHit", &RecordingEnemy::GetUpHit)
        .Message("HitByBulldozer", &RecordingEnemy::HitByBulldozer)
        .Message("SetFire", &RecordingEnemy::SetFire)
        .Message("HitFreeze", &RecordingEnemy::HitFreeze)
        .Message("Feed", &RecordingEnemy::Feed)
        .Message("HitAcid", &RecordingEnemy::HitAcid);
  }
  static void RegisterForTests() {
    engine::Register<RecordingEnemy>("RecordingEnemy");
    order.clear();
  }
};

}  // namespace gwtest
