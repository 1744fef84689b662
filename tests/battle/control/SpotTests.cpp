/*
 * Checks how a spot shows its level through the tint of its marker, and how waking up, upgrading,
 * protecting and moving change it. Each test builds a spot with the field values a scene would
 * give it, calls the spot or sends it a battle message, and reads back its fields, material and
 * transform.
 */
#include "battle/control/Spot.h"

#include <gtest/gtest.h>

#include "battle/enemies/BattleMessages.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "tests/battle/BattleTestSupport.h"

using namespace engine;

namespace {

class SpotTest : public gwtest::BattleTest {
 protected:
  // A spot as a scene lays it out: a marker renderer, then the spot component.
  Spot* MakeSpot(float scaleX, int upgrade = 0) {
    GameObject* go = CreateGameObject("spot");
    go->tag = "Spot";
    go->transform()->localScale = Vector3(scaleX, 1, scaleX);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::LoadAsset("select"));
    // Fields come before wake-up, as a scene file sets them.
    go->SetActive(false);
    auto* s = go->AddComponent<Spot>();
    s->upgrade = upgrade;
    go->SetActive(true);
    return s;
  }
  static Color Tint(Spot* s) { return s->r->sharedMaterial()->GetColor("_TintColor"); }
};

TEST_F(SpotTest, WakeUpTakesLevelOneFromALargeMarkerAndScalesToTwo) {
  Spot* big = MakeSpot(2.5f);
  EXPECT_EQ(big->upgrade, 1);
  EXPECT_EQ(Tint(big), Spot::LevelTint(1));
  EXPECT_EQ(big->transform()->localScale, Vector3(2, 2, 2));
  // A scale of exactly 2 does not count as large, so the level stays 0.
  Spot* plain = MakeSpot(2);
  EXPECT_EQ(plain->upgrade, 0);
  Spot* set = MakeSpot(1, 1);
  EXPECT_EQ(Tint(set), Spot::LevelTint(1));
}

TEST_F(SpotTest, LevelsTintUpToThreeAndProtectionKeepsTheTint) {
  Spot* s = MakeSpot(2);
  const Color expected[] = {{0, 86 / 255.0f, 8 / 255.0f, 81 / 255.0f},
                            {1, 1, 0, 90 / 255.0f},
                            {1, 66 / 255.0f, 0, 90 / 255.0f},
                            {1, 0.1f, 0.1f, 0.5f}};
  for (int level = 0; level <= 3; ++level) {
    s->SetUpgrade(level);
    EXPECT_EQ(Tint(s), expected[level]) << level;
  }
  // The spot already stands at level 3 here, so the message has nothing to raise.
  BattleMessages::Send(s->gameObject(), BattleMessages::Upgrade);
  EXPECT_EQ(s->upgrade, 3);
  s->SetUpgrade(7);  // stored, tint unchanged
  EXPECT_EQ(s->upgrade, 7);
  EXPECT_EQ(Tint(s), expected[3]);

  // Protection swaps the material, so the tint has to be applied again to the new one; level 2
  // makes a lost tint visible.
  s->SetUpgrade(2);
  BattleMessages::Send(s->gameObject(), BattleMessages::Protect);
  EXPECT_EQ(s->protect, 1);
  EXPECT_FALSE(s->CanProtect());
  EXPECT_NE(s->r->sharedMaterial()->name.find("select_hex"), std::string::npos);
  EXPECT_EQ(Tint(s), expected[2]);
  EXPECT_NEAR(s->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(SpotTest, MoveMarksTheSpotMoved) {
  Spot* s = MakeSpot(2);
  s->Move(Vector3(4, 0, -3));
  EXPECT_EQ(s->transform()->position(), Vector3(4, 0, -3));
  EXPECT_EQ(s->moved, 1);
}

}  // namespace
