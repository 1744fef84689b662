#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/VideoReward.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/AdsTestSupport.h"

using namespace engine;
using gwtest::AdsTest;

namespace {
class GetMoneySceneTest : public AdsTest {
 protected:
  // A tap at a point of the UI plane (108 pixels a unit on the PC screen, centred).
  static void Tap(float x, float y) {
    Input::SetMousePosition({960 + 108 * x, 540 + 108 * y});
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  void Open() {
    SceneManager::LoadScene("start");
    Frames(6);
    ads = AdsManager::instance.Get();
    ASSERT_TRUE(ads);
    SceneManager::LoadScene("getMoney");
    Frames(2);
  }
};
}  // namespace

TEST_F(GetMoneySceneTest, TheDailyRewardWorksWithoutAnyAdAndVideosWaitForOne) {
  Open();
  GameObject* claim = GameObject::Find("Daily/Claim");
  ASSERT_TRUE(claim);
  EXPECT_NE(GameObject::Find("Daily/Text")->GetComponent<TextMesh>()->text.find("$3,000"),
            std::string::npos);
  // The shipped network has no videos: every video button says so.
  Seconds(5);
  EXPECT_FALSE(GameObject::Find("VideoCash/Watch"));
  EXPECT_TRUE(GameObject::Find("VideoShield/NotReady"));
  Tap(0, -4);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 3000);
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_FALSE(Log::Contains("has no receiver"));
  EXPECT_FALSE(Log::Contains("no object"));
}

TEST_F(GetMoneySceneTest, AWatchedVideoPaysTheCashItsButtonOffered) {
  sdk().defaultAnswer.fill = true;
  Open();
  Seconds(4);
  GameObject* watch = GameObject::Find("VideoCash/Watch");
  ASSERT_TRUE(watch);
  int offered = GameObject::Find("VideoCash")->GetComponent<VideoReward>()->rewardValue;
  Tap(-5.5f, 1.5f);
  Seconds(2);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), offered);
  EXPECT_TRUE(GameObject::Find("VideoCash/Received"));
  // The delay now runs for every video button of the screen.
  Seconds(1);
  EXPECT_FALSE(GameObject::Find("VideoShield/Watch"));
  EXPECT_FALSE(Log::Contains("has no receiver"));
}
