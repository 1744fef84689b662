/*
 * Checks when coroutines started on a component run, wait, resume and end. StartCoroutine runs a
 * task at once up to its first wait; from then on the fixture's Frames and Seconds calls move time
 * and resume it. The tasks log to their component's list, from which the tests read what ran and
 * in which order, while World::TaskCount tells how many tasks are still alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Waiter : public Component {
 public:
  // Shared by all tasks of one component, so entries of tasks running side by side appear in the
  // order they ran.
  std::vector<std::string> steps;
  Task TwoSeconds() {
    steps.push_back("begin");
    co_await WaitForSeconds(2);
    steps.push_back("after 2s");
  }
  Task Frames3() {
    co_await WaitForFrames(3);
    steps.push_back("after 3 frames");
  }
  Task Realtime() {
    co_await WaitForSecondsRealtime(1);
    steps.push_back("after 1s real");
  }
  Task Inner() {
    steps.push_back("inner begin");
    co_await NextFrame();
    steps.push_back("inner end");
  }
  Task Outer() {
    co_await Inner();
    steps.push_back("outer end");
  }
  // Never returns by itself, so it ends only when it is stopped or its object is destroyed or
  // deactivated; one tick is logged per frame.
  Task Forever() {
    while (true) {
      co_await NextFrame();
      steps.push_back("tick");
    }
  }
};

class TaskTest : public gwtest::WorldTest {};
}  // namespace

TEST_F(TaskTest, StartRunsUpToFirstWaitThenResumesAfterGameTime) {
  auto* w = CreateGameObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->TwoSeconds());
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
  // 1.9 s stays short of the 2 s wait; the next 0.2 s brings the total to 2.1 s, past it.
  Seconds(1.9f);
  EXPECT_EQ(w->steps.size(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(w->steps.back(), "after 2s");
}

TEST_F(TaskTest, GameTimeWaitStandsStillAtTimeScaleZero) {
  auto* w = CreateGameObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->TwoSeconds());
  w->StartCoroutine(w->Realtime());
  Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "after 1s real"}));
  Time::SetTimeScale(1);
  // None of the 2 s wait passed while the scale was 0, so it needs its full length now.
  Seconds(2.1f);
  EXPECT_EQ(w->steps.back(), "after 2s");
}

TEST_F(TaskTest, FrameWaitsAndSubTasks) {
  auto* w = CreateGameObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames3());
  w->StartCoroutine(w->Outer());
  EXPECT_EQ(w->steps, std::vector<std::string>{"inner begin"});
  // Inner ends in this frame and Outer continues in the same one; awaiting a sub-task costs no
  // extra frame.
  Frames(1);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
  Frames(1);
  EXPECT_EQ(w->steps.size(), 3u);
  Frames(1);
  EXPECT_EQ(w->steps.back(), "after 3 frames");
}

TEST_F(TaskTest, TaskEndsWithItsObjectAndOnDeactivation) {
  GameObject* a = CreateGameObject("A");
  auto* wa = a->AddComponent<Waiter>();
  wa->StartCoroutine(wa->Forever());
  GameObject* b = CreateGameObject("B");
  auto* wb = b->AddComponent<Waiter>();
  wb->StartCoroutine(wb->Forever());
  Frames(2);
  EXPECT_EQ(World::TaskCount(), 2u);
  // The component wa goes with its object, so the checks below read only wb.
  Destroy(a);
  b->SetActive(false);
  Frames(3);
  EXPECT_EQ(World::TaskCount(), 0u);
  EXPECT_EQ(wb->steps.size(), 2u);
  b->SetActive(true);  // a stopped task stays stopped
  Frames(2);
  EXPECT_EQ(wb->steps.size(), 2u);
}

TEST_F(TaskTest, StopCoroutineFromOutside) {
  auto* w = CreateGameObject("W")->AddComponent<Waiter>();
  Coroutine c = w->StartCoroutine(w->Forever());
  Frames(2);
  w->StopCoroutine(c);
  Frames(2);
  // Two ticks from the two frames before the stop, none from the two after it.
  EXPECT_EQ(w->steps.size(), 2u);
}

TEST_F(TaskTest, FrameTimeIsCappedSoOneSlowFrameNeverJumpsTheGame) {
  Frames(1, 5.0f);
  // Game time takes at most the maximum step from the 5 s frame, while the real-time clock counts
  // all of it.
  EXPECT_LE(Time::deltaTime(), Time::maximumDeltaTime());
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
}

TEST_F(TaskTest, ABrokenFrameDurationCountsAsZero) {
  Frames(1, std::nanf(""));
  Frames(1, -1.0f);
  EXPECT_EQ(Time::time(), 0.0f);
  // A NaN that had got into the clock would stay there, and NaN > 0 is false, so this normal frame
  // proves that the clock still works.
  Frames(1, 0.5f);
  EXPECT_GT(Time::time(), 0.0f);
}
