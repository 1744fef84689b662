/*
 * Drives animation components through simulated frames and checks what they report about playing,
 * time, speed and blend weight. The fixture registers the component type first, because the test
 * body is built from template JSON that refers to it by name. A case usually runs a frame so the
 * start-up clip settles, calls the component by clip name, advances time with Frames or Seconds,
 * and reads the state back under the same name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class AnimationTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Register<Animation>("Animation");
  }
  // An object with "die" (1 s, once), "walk" (0.8 s, looping) and "idle" (2 s, looping),
  // built from template data as scenes write it.
  Animation* Body(const char* extra = "") {
    // The text in extra is pasted in front of the "clips" key, so it must be empty or a complete
    // JSON member with its trailing comma; otherwise the parse throws.
    auto data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
        std::string(R"({"name": "Body", "components": [{"type": "Animation", "clip": "idle", )") +
        extra +
        R"("clips": [{"name": "die", "length": 1}, {"name": "walk", "length": 0.8, "loop": true},
                     {"name": "idle", "length": 2, "loop": true}]}]})"));
    Template t("body", data);
    return Instantiate(t)->GetComponent<Animation>();
  }
};
}  // namespace

TEST_F(AnimationTest, AClipThatDoesNotLoopHoldsItsEndAndItsTimeKeepsGrowing) {
  Animation* a = Body();
  Frames(1);
  EXPECT_TRUE(a->IsPlaying("idle"));  // the default clip plays at start
  a->Play("die");
  EXPECT_FALSE(a->IsPlaying("idle"));
  Seconds(1.5f);
  EXPECT_NEAR(a->GetTime("die"), 1.5f, 1e-4f);
  EXPECT_TRUE(a->IsPlaying("die"));
  // Normalized time is time divided by length and is not capped at 1: 1.5 s of a 1 s clip gives
  // 1.5.
  EXPECT_NEAR((*a)["die"]->normalizedTime(), 1.5f, 1e-4f);
  // Speed counts, and game time stands still at time scale 0.
  a->SetSpeed("die", 2);
  // Half a second at speed 2 adds 1 s of clip time, from 1.5 to 2.5.
  Seconds(0.5f);
  EXPECT_NEAR(a->GetTime("die"), 2.5f, 1e-3f);
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(a->GetTime("die"), 2.5f, 1e-3f);
}

TEST_F(AnimationTest, CrossFadeBlendsByNameAndStopsWhatFadedOut) {
  Animation* a = Body(R"("playAutomatically": false, )");
  Frames(1);
  EXPECT_FALSE(a->isPlaying());
  a->Play("walk");
  Seconds(0.5f);
  a->CrossFade("idle", 0.2f);
  EXPECT_TRUE(a->IsPlaying("idle"));
  EXPECT_TRUE(a->IsPlaying("walk"));  // still fading out
  Seconds(0.1f);
  // 0.1 s into a 0.2 s fade is halfway, so both weights are near 0.5.
  EXPECT_NEAR((*a)["idle"]->weight, 0.5f, 0.02f);
  EXPECT_NEAR((*a)["walk"]->weight, 0.5f, 0.02f);
  // This brings the total to 0.25 s, past the 0.2 s fade.
  Seconds(0.15f);
  EXPECT_FLOAT_EQ((*a)["idle"]->weight, 1.0f);
  EXPECT_FALSE(a->IsPlaying("walk"));
  EXPECT_EQ(a->GetTime("walk"), 0.0f);  // a stopped state starts over
  // Fading in a clip that already plays leaves its time alone.
  float t = a->GetTime("idle");
  a->CrossFade("idle", 0.3f);
  EXPECT_FLOAT_EQ(a->GetTime("idle"), t);
}

TEST_F(AnimationTest, SpeedAndTimeByNameAlsoForAClipNotPlaying) {
  Animation* a = Body();
  Frames(1);
  a->SetSpeed("walk", 0.7f);  // set ahead, as a walker sets its clip speeds at start
  a->SetTime("walk", 0.4f);
  EXPECT_FALSE(a->IsPlaying("walk"));
  a->Play("walk");
  Seconds(1);
  // The sum is 1.1 s, more than the 0.8 s length, so the time of a looping clip is reported
  // without wrapping.
  EXPECT_NEAR(a->GetTime("walk"), 0.4f + 0.7f, 1e-3f);
  a->SetTime("walk", 0);  // 0 restarts
  Frames(1);
  // One frame lasts 1/60 s, which at speed 0.7 moves the clip by about 0.0117 s.
  EXPECT_NEAR(a->GetTime("walk"), 0.7f / 60, 1e-4f);
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, AMissingNameLogsAndChangesNothing) {
  Animation* a = Body();
  Frames(1);
  Log::ClearCaptured();
  EXPECT_FALSE(a->Play("dance"));
  a->CrossFade("dance");
  a->SetSpeed("dance", 2);
  EXPECT_FALSE(a->IsPlaying("dance"));
  // Play, CrossFade, SetSpeed and IsPlaying each log once. The subscript lookup below comes after
  // this count, so it does not affect it.
  EXPECT_EQ(Log::Count("Animation: no clip \"dance\" on Body"), 4);
  EXPECT_TRUE(a->IsPlaying("idle"));
  EXPECT_EQ((*a)["dance"], nullptr);
}

TEST_F(AnimationTest, ClipsAddedUnderANewNameAreCopiedWithTheObject) {
  Animation* source = Body();
  GameObject* other = CreateGameObject("Other");
  auto* mine = other->AddComponent<Animation>();
  for (const auto& s : source->states()) mine->AddClip(s.clip, s.name);
  // The same clip goes in a second time under another name, making four states from three clips.
  mine->AddClip((*source)["walk"]->clip, "zombieRun");
  EXPECT_EQ(mine->GetClipCount(), 4);
  EXPECT_FLOAT_EQ((*mine)["zombieRun"]->length(), 0.8f);
  GameObject* copy = Instantiate(*other);
  auto* copied = copy->GetComponent<Animation>();
  ASSERT_NE((*copied)["zombieRun"], nullptr);
  EXPECT_TRUE((*copied)["zombieRun"]->loop());
}

TEST_F(AnimationTest, PlaceholderModelsShowTheClipACrossFadeGoesTo) {
  RegisterEngineTypes();
  Animation* a = Body();
  auto* shape = a->gameObject()->AddComponent<ShapeRenderer>();
  Frames(1);
  a->CrossFade("walk", 0.5f);
  // Only about 0.05 s of the 0.5 s fade has passed, yet the clip being faded in is already the one
  // reported.
  Frames(3);
  ShapeRenderer::ClipState st;
  ASSERT_TRUE(shape->CurrentClip(st));
  EXPECT_EQ(st.name, "walk");
  EXPECT_FLOAT_EQ(st.length, 0.8f);
  a->Stop();
  EXPECT_FALSE(shape->CurrentClip(st));
  // This member is static, so a value left in it would carry over into later tests in the same
  // process.
  ShapeRenderer::clipStateSource = nullptr;
}
