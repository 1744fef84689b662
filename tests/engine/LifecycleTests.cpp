// Component steps on the awkward paths: objects and components removed or toggled while
// their own steps, or their siblings' steps, are running.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> steps;

class Step : public Component {
 public:
  std::string label = "?";
  void Awake() override { steps.push_back("awake " + label); }
  void OnEnable() override { steps.push_back("enable " + label); }
  void Start() override { steps.push_back("start " + label); }
  void OnDisable() override { steps.push_back("disable " + label); }
  void OnDestroy() override { steps.push_back("destroy " + label); }
};

// Removes its whole object from inside its own Start.
class SelfRemover : public Component {
 public:
  void Start() override { DestroyImmediate(gameObject()); }
  void Update() override { steps.push_back("update after removal"); }
};

// On its Awake removes the component next to it (a duplicate guard, say).
class SiblingRemover : public Component {
 public:
  Component* victim = nullptr;
  void Awake() override {
    steps.push_back("awake remover");
    if (victim) Destroy(victim);
  }
  void OnDestroy() override {
    steps.push_back("destroy remover");
    if (victim) Destroy(victim);
  }
};

// Re-activates its object from inside the deactivation.
class Stubborn : public Component {
 public:
  bool once = true;
  void OnDisable() override {
    steps.push_back("disable stubborn");
    if (once) {
      once = false;
      gameObject()->SetActive(true);
    }
  }
  void OnEnable() override { steps.push_back("enable stubborn"); }
};

class LifecycleTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    steps.clear();
  }
};
}  // namespace

TEST_F(LifecycleTest, ObjectRemovedInsideItsOwnStartGetsNoFurtherSteps) {
  GameObject* g = CreateGameObject("G");
  g->AddComponent<SelfRemover>();
  Ref<GameObject> ref(g);
  Frames(2);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(steps.empty());
}

TEST_F(LifecycleTest, ComponentRemovedByASiblingAwakeOutsideAFrameDoesNotHideTheNextOne) {
  GameObject* g = new GameObject("G");
  auto* doomed = g->AddComponent<Step>();
  doomed->label = "doomed";
  auto* remover = g->AddComponent<SiblingRemover>();
  g->AddComponent<Step>()->label = "third";
  remover->victim = doomed;
  World::Adopt(g);
  World::Activate(g);  // as a scene load or Instantiate outside a frame does
  remover->victim = nullptr;
  auto has = [](const std::string& s) {
    return std::find(steps.begin(), steps.end(), s) != steps.end();
  };
  EXPECT_TRUE(has("awake third"));
  EXPECT_TRUE(has("enable third"));
  Frames(1);
  EXPECT_TRUE(has("start third"));
  EXPECT_TRUE(has("destroy doomed"));
  EXPECT_EQ(g->components().size(), 2u);
}

// Gives way to an earlier copy, as one-of-a-kind players do.
class OnlyOne : public Component {
 public:
  static inline Ref<OnlyOne> first;
  int setting = 0;
  void Awake() override {
    if (first && first.Get() != this) {
      Destroy(gameObject());
      return;
    }
    first = this;
  }
};

TEST_F(LifecycleTest, AnObjectRemovingItselfInAwakeOutsideAFrameOutlivesTheCallThatMadeIt) {
  OnlyOne::first = nullptr;
  CreateGameObject("First")->AddComponent<OnlyOne>();
  GameObject* dup = CreateGameObject("Second");
  auto* c = dup->AddComponent<OnlyOne>();  // the caller still holds it
  c->setting = 3;
  EXPECT_TRUE(dup->IsDestroying());
  Ref<GameObject> ref(dup);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(GameObject::Find("First"));
}

TEST_F(LifecycleTest, OnDestroyRemovingASiblingComponentOutsideAFrame) {
  GameObject* g = CreateGameObject("G");
  auto* remover = g->AddComponent<SiblingRemover>();
  auto* a = g->AddComponent<Step>();
  a->label = "a";
  g->AddComponent<Step>()->label = "b";
  remover->victim = a;
  steps.clear();
  DestroyImmediate(g);
  EXPECT_EQ(steps, (std::vector<std::string>{"disable a", "disable b", "destroy remover",
                                             "destroy a", "destroy b"}));
}

TEST_F(LifecycleTest, ReactivatedDuringItsOwnDeactivationEndsUpFullyActive) {
  GameObject* g = CreateGameObject("G");
  g->AddComponent<Stubborn>();
  auto* s = g->AddComponent<Step>();
  s->label = "s";
  steps.clear();
  g->SetActive(false);
  EXPECT_TRUE(g->activeInHierarchy());
  // "s" was never disabled, so it needs no second OnEnable; nothing is left half-off.
  EXPECT_EQ(steps, (std::vector<std::string>{"disable stubborn", "enable stubborn"}));
  steps.clear();
  g->SetActive(false);
  EXPECT_EQ(steps, (std::vector<std::string>{"disable stubborn", "disable s"}));
}

TEST_F(LifecycleTest, CreatedInactiveUnderAnInactiveParentThenActivated) {
  GameObject* parent = CreateGameObject("P");
  parent->SetActive(false);
  GameObject* child = CreateGameObject("C");
  child->AddComponent<Step>()->label = "c";
  steps.clear();
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(steps, (std::vector<std::string>{"disable c"}));
  Frames(1);
  EXPECT_EQ(steps.size(), 1u);  // no start while inactive
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"disable c", "enable c", "start c"}));
}

TEST_F(LifecycleTest, AFrameHookMayAddHooks) {
  int calls = 0;
  World::AddFrameStartHook([&] {
    ++calls;
    for (int i = 0; i < 8; ++i) World::AddFrameStartHook([&] { ++calls; });
  });
  World::AddFrameEndHook([&] { World::AddFrameEndHook([&] { ++calls; }); });
  Frames(1);
  EXPECT_GE(calls, 9);
}

namespace {
// Answers "Poke" by adding a new answering component and removing the next one.
class Poker : public Component {
 public:
  Component* next = nullptr;
  int pokes = 0;
  void Poke() {
    ++pokes;
    steps.push_back("poke " + std::to_string(gameObject()->components().size()));
    if (next) RemoveNext();
    gameObject()->AddComponent<Poker>();
  }
  void RemoveNext() {
    Destroy(next);  // outside a frame and outside a step: at once
    next = nullptr;
  }
  static void Describe(TypeBuilder<Poker>& t) { t.Message("Poke", &Poker::Poke); }
};
}  // namespace

TEST_F(LifecycleTest, HandlersAddingAndRemovingComponentsOfTheTarget) {
  Register<Poker>("Poker");
  GameObject* g = CreateGameObject("G");
  auto* a = g->AddComponent<Poker>();
  auto* b = g->AddComponent<Poker>();
  a->next = b;
  g->SendMessage("Poke");  // b goes before its turn; the added ones wait for the next send
  EXPECT_EQ(steps, (std::vector<std::string>{"poke 2"}));
  EXPECT_EQ(g->components().size(), 2u);
  steps.clear();
  g->SendMessage("Poke");
  EXPECT_EQ(steps, (std::vector<std::string>{"poke 2", "poke 3"}));
  GameObject* child = CreateGameObject("Child");
  child->transform()->SetParent(g->transform());
  child->AddComponent<Poker>();
  steps.clear();
  g->BroadcastMessage("Poke");
  EXPECT_EQ(steps.size(), 5u);  // 4 on the parent (2 + 2 added last time), 1 on the child
}
