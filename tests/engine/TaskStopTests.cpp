// Tasks that end themselves, their siblings or their owner from inside their own body;
// run under the sanitizer build these also catch leaks and use after free.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> trail;

class Worker : public Component {
 public:
  Coroutine self;
  Task Leaf(std::string tag) {
    trail.push_back(tag + " leaf begin");
    co_await WaitForFrames(2);
    trail.push_back(tag + " leaf end");
  }
  Task Middle(std::string tag) {
    std::string held(100, 'x');  // something the frame owns, for the leak checker
    co_await Leaf(tag);
    trail.push_back(tag + " middle end");
  }
  Task StopsItself() {
    co_await NextFrame();
    trail.push_back("stopping");
    StopCoroutine(self);
    co_await NextFrame();
    trail.push_back("ran after stop");
  }
  Task StopsAll() {
    co_await NextFrame();
    StopAllCoroutines();
    co_await NextFrame();
    trail.push_back("ran after stop all");
  }
  Task RemovesOwner() {
    co_await NextFrame();
    GameObject* g = gameObject();
    trail.push_back("removing");
    DestroyImmediate(g);
    co_await NextFrame();
    trail.push_back("ran after owner removal");
  }
  Task EndOfFrame() {
    co_await WaitForEndOfFrame();
    trail.push_back("eof " + std::to_string(Time::frameCount()));
  }
  Task Seconds(float s) {
    co_await WaitForSeconds(s);
    trail.push_back("waited at " + std::to_string(Time::time()));
  }
};

class TaskStopTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    trail.clear();
  }
};
}  // namespace

TEST_F(TaskStopTest, StoppingFromInsideTheBodyEndsAtTheNextWait) {
  auto* w = CreateGameObject("W")->AddComponent<Worker>();
  w->self = w->StartCoroutine(w->StopsItself());
  w->StartCoroutine(w->Middle("a"));
  Frames(4);
  EXPECT_EQ(trail,
            (std::vector<std::string>{"a leaf begin", "stopping", "a leaf end", "a middle end"}));
  EXPECT_EQ(World::TaskCount(), 0u);

  trail.clear();
  w->StartCoroutine(w->Middle("b"));  // killed inside its sub-task
  w->StartCoroutine(w->StopsAll());
  Frames(4);
  EXPECT_EQ(trail, (std::vector<std::string>{"b leaf begin"}));
  EXPECT_EQ(World::TaskCount(), 0u);
}

TEST_F(TaskStopTest, RemovingTheOwnerFromInsideATaskEndsEveryTaskOfIt) {
  GameObject* g = CreateGameObject("W");
  auto* w = g->AddComponent<Worker>();
  auto* other = g->AddComponent<Worker>();
  other->StartCoroutine(other->Middle("o"));
  w->StartCoroutine(w->RemovesOwner());
  Frames(4);
  EXPECT_EQ(trail, (std::vector<std::string>{"o leaf begin", "removing"}));
  EXPECT_EQ(World::TaskCount(), 0u);
}

TEST_F(TaskStopTest, EndOfFrameAndScaledWaits) {
  auto* w = CreateGameObject("W")->AddComponent<Worker>();
  w->StartCoroutine(w->EndOfFrame());  // outside a frame: the end of the next one
  w->StartCoroutine(w->Seconds(1.0f));
  Frames(1, 0.25f);
  EXPECT_EQ(trail, (std::vector<std::string>{"eof 1"}));
  Time::SetTimeScale(2);  // the rest (0.75 s of game time) takes 0.375 s of real time
  Frames(1, 0.25f);
  EXPECT_EQ(trail.size(), 1u);
  Frames(1, 0.25f);
  ASSERT_EQ(trail.size(), 2u);
  EXPECT_EQ(trail[1], "waited at " + std::to_string(1.25f));
}
