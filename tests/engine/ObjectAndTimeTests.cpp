// Removal in game time, finds that skip what is going, the enable step, the overlay pass
// and the clock's precision.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Counter : public Component {
 public:
  int enables = 0, starts = 0;
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};

class Flasher : public Component {
 public:
  std::shared_ptr<Texture> tex = std::make_shared<Texture>("px", 1, 1);
  float alpha = 0.5f;
  void OnGUI() override { Overlay::DrawFullScreen(tex, Color(1, 0, 0, alpha)); }
};

using ObjectAndTimeTest = gwtest::WorldTest;
}  // namespace

TEST_F(ObjectAndTimeTest, RemovalAfterADelayCountsGameTime) {
  GameObject* g = CreateGameObject("Effect");
  Ref<GameObject> r(g);
  Destroy(g, 1.0f);
  Seconds(0.5f);
  Time::SetTimeScale(0);  // a paused game keeps its effects
  Seconds(5);
  EXPECT_TRUE(r);
  Time::SetTimeScale(1);
  Seconds(0.45f);
  EXPECT_TRUE(r);
  Seconds(0.1f);
  EXPECT_FALSE(r);
  // A component alone goes too.
  GameObject* h = CreateGameObject("Holder");
  auto* c = h->AddComponent<Counter>();
  Ref<Component> rc(c);
  Destroy(c, 0.2f);
  Seconds(0.25f);
  EXPECT_FALSE(rc);
  EXPECT_NE(GameObject::Find("Holder"), nullptr);
}

TEST_F(ObjectAndTimeTest, FindsSkipObjectsMarkedForRemoval) {
  // Inside a frame a removal waits for the frame's end; a replacement made meanwhile is
  // the one finds return.
  struct Replacer : Component {
    GameObject* fresh = nullptr;
    bool freshFound = false, childFound = true;
    size_t tagged = 0;
    void Update() override {
      if (!fresh) {
        Destroy(GameObject::Find("Player"));
        fresh = CreateGameObject("Player");
        fresh->tag = "Respawn";
        freshFound =
            GameObject::Find("Player") == fresh && GameObject::FindWithTag("Respawn") == fresh;
        tagged = GameObject::FindGameObjectsWithTag("Respawn").size();
        childFound = GameObject::Find("Player/Gun") || GameObject::Find("Gun");
      }
    }
  };
  GameObject* old = CreateGameObject("Player");
  old->tag = "Respawn";
  CreateGameObject("Gun")->transform()->SetParent(old->transform());
  auto* r = CreateGameObject("R")->AddComponent<Replacer>();
  Frames(1);
  EXPECT_TRUE(r->freshFound);
  EXPECT_EQ(r->tagged, 1u);
  EXPECT_FALSE(r->childFound);  // the child of a marked object goes with it
}

TEST_F(ObjectAndTimeTest, TheEnableStepRunsEachTimeAndStartOnce) {
  auto* c = CreateGameObject("C")->AddComponent<Counter>();
  Frames(1);
  c->SetEnabled(false);
  c->SetEnabled(true);
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(c->enables, 3);
  EXPECT_EQ(c->starts, 1);
}

TEST_F(ObjectAndTimeTest, OverlayPassDrawsEachFrameWhatOnGuiAsks) {
  auto* f = CreateGameObject("Flash")->AddComponent<Flasher>();
  Frames(1);
  ASSERT_EQ(Overlay::draws().size(), 1u);
  EXPECT_EQ(Overlay::draws()[0].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(Overlay::draws()[0].rect.width, static_cast<float>(Screen::width()));
  Frames(1);
  EXPECT_EQ(Overlay::draws().size(), 1u);  // one pass a frame, not an ever-growing list
  f->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Overlay::draws().empty());
}

TEST_F(ObjectAndTimeTest, FrameTimeIsCappedBeforeTheTimeScaleAndGameTimeKeepsItsPrecision) {
  Time::SetTimeScale(2);
  Frames(1, 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
  // Ten days of play: single precision would no longer add a 1/60 s frame.
  Time::SetTimeScale(1);
  for (int i = 0; i < 2592; ++i) Frames(1, 1e9f);  // capped: 1/3 s each
  Time::SetTimeScale(2592000.0f);
  Frames(1, 1.0f / 3.0f);
  Time::SetTimeScale(1);
  double before = Time::timeAsDouble();
  Frames(1);
  EXPECT_NEAR(Time::timeAsDouble() - before, 1.0 / 60, 1e-9);
}
