/*
 * Checks how messages sent by name reach component handlers, and how Ref handles read once their
 * object is destroyed. The handlers append "object.component.handler" to one shared list, so a
 * test can compare both who answered and in what order. The fixture registers the component types
 * and empties that list before each test. Later tests destroy or deactivate objects during a
 * broadcast, outside a frame and inside one, where removal comes at different moments.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Outlives each test, so SetUp has to clear it or entries from an earlier test would break the
// exact comparisons.
std::vector<std::string> calls;

class Counter : public Component {
 public:
  int hits = 0;
  float last = 0;
  void Hit(float dmg) {
    ++hits;
    last = dmg;
    calls.push_back(name() + ".Counter.Hit");
  }
  void Ping() { calls.push_back(name() + ".Counter.Ping"); }
  // Ties the message names to the member functions; Other lists only "Hit", which is why a "Ping"
  // sent to it finds no receiver.
  static void Describe(TypeBuilder<Counter>& t) {
    t.Message("Hit", &Counter::Hit).Message("Ping", &Counter::Ping);
  }
};

class Other : public Component {
 public:
  void Hit(float) { calls.push_back(name() + ".Other.Hit"); }
  static void Describe(TypeBuilder<Other>& t) { t.Message("Hit", &Other::Hit); }
};

// Destroys a victim immediately and deactivates a second one while answering.
class Wrecker : public Component {
 public:
  GameObject* victim = nullptr;
  GameObject* sleeper = nullptr;
  void Hit(float) {
    calls.push_back(name() + ".Wrecker.Hit");
    // Immediate removal, unlike Destroy inside a frame, so the victim is gone before a running
    // broadcast gets to it.
    if (victim) DestroyImmediate(victim);
    if (sleeper) sleeper->SetActive(false);
  }
  static void Describe(TypeBuilder<Wrecker>& t) { t.Message("Hit", &Wrecker::Hit); }
};

class MessageTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Register<Counter>("Counter");
    Register<Other>("Other");
    Register<Wrecker>("Wrecker");
    calls.clear();
  }
};
}  // namespace

TEST_F(MessageTest, ReachesEveryAnsweringComponentInOrder) {
  GameObject* g = CreateGameObject("A");
  g->AddComponent<Counter>();
  g->AddComponent<Other>();
  g->AddComponent<Counter>();
  g->SendMessage("Hit", 3);  // an int where a float is expected
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Counter.Hit", "A.Other.Hit", "A.Counter.Hit"}));
  // Both Counters got the hit; this reads one of them to see that the int 3 arrived as 3.0f.
  EXPECT_FLOAT_EQ(g->GetComponent<Counter>()->last, 3.0f);
}

TEST_F(MessageTest, DisabledComponentsAndInactiveObjectsReceiveNothing) {
  GameObject* g = CreateGameObject("A");
  auto* c = g->AddComponent<Counter>();
  c->SetEnabled(false);
  g->SendMessage("Hit", 1.0f, SendMessageOptions::DontRequireReceiver);
  // Enabled again first, so that in the second send only the inactive object can be what stops the
  // message.
  c->SetEnabled(true);
  g->SetActive(false);
  g->SendMessage("Hit", 1.0f, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(c->hits, 0);
  EXPECT_EQ(Log::Count("has no receiver"), 0);
}

TEST_F(MessageTest, RequireReceiverLogsOneErrorLine) {
  GameObject* g = CreateGameObject("Lonely");
  g->AddComponent<Other>();
  g->SendMessage("Ping");
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
  EXPECT_EQ(Log::Captured()[0].text, "SendMessage Ping has no receiver! (Lonely)");
  // The empty braces fill the argument slot so the option can follow; the count stays at 1 because
  // this send logs nothing.
  g->SendMessage("Ping", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(MessageTest, WrongArgumentKindIsLoggedNotCalled) {
  GameObject* g = CreateGameObject("A");
  auto* c = g->AddComponent<Counter>();
  g->SendMessage("Hit", std::string("ten"));
  EXPECT_EQ(c->hits, 0);
  EXPECT_TRUE(Log::Contains("SendMessage Hit: argument"));
}

TEST_F(MessageTest, BroadcastSurvivesReceiversDestroyingAndDeactivating) {
  GameObject* root = CreateGameObject("Root");
  auto* w = root->AddComponent<Wrecker>();
  root->AddComponent<Counter>();
  GameObject* a = CreateGameObject("A");
  a->transform()->SetParent(root->transform());
  a->AddComponent<Counter>();
  GameObject* b = CreateGameObject("B");
  b->transform()->SetParent(root->transform());
  b->AddComponent<Counter>();
  GameObject* c = CreateGameObject("C");
  c->transform()->SetParent(root->transform());
  c->AddComponent<Counter>();
  w->victim = a;
  w->sleeper = b;
  // Taken before the broadcast, since the plain pointer a dangles afterwards and only the handle
  // can still be asked.
  Ref<GameObject> aRef(a);
  root->BroadcastMessage("Hit", 1.0f);
  EXPECT_FALSE(aRef);
  // Root's Wrecker answers first, destroying A and deactivating B; Root's Counter and C still get
  // their turn, so three of five possible entries remain.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Root.Wrecker.Hit", "Root.Counter.Hit", "C.Counter.Hit"}));
}

TEST_F(MessageTest, HandleReadsAsGoneAfterDestructionAndSlotReuse) {
  GameObject* g = CreateGameObject("A");
  auto* c = g->AddComponent<Counter>();
  Ref<GameObject> ref(g);
  Ref<Counter> cref(c);
  Destroy(g);  // outside a frame: removed at once
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  GameObject* h = CreateGameObject("B");  // may take the freed slot
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(h));
}

TEST_F(MessageTest, DestroyInsideAFrameWaitsForTheFrameEnd) {
  class Killer : public Component {
   public:
    GameObject* target = nullptr;
    bool seenAlive = false;
    void Update() override {
      if (!target) return;
      // Made before Destroy and read after it: true here shows that the target outlives the call
      // within the frame.
      Ref<GameObject> r(target);
      Destroy(target);
      seenAlive = static_cast<bool>(r);
      // Cleared so that a later Update returns early instead of using a pointer to a removed
      // object.
      target = nullptr;
    }
  };
  GameObject* g = CreateGameObject("K");
  auto* k = g->AddComponent<Killer>();
  GameObject* t = CreateGameObject("T");
  k->target = t;
  Ref<GameObject> tref(t);
  Frames(1);
  EXPECT_TRUE(k->seenAlive);
  EXPECT_FALSE(tref);
}
