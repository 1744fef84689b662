#include "battle/control/WaveManager.h"

#include <gtest/gtest.h>

#include "battle/control/Spawner.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "services/ads/AdsManager.h"
#include "shell/music/MusicManager.h"
#include "shell/translation/Trl.h"
#include "tests/battle/BattleFixture.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

namespace {

class WaveManagerTest : public gwtest::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Screen::SetSize(1920, 1080);
  }
  // A new battle world, for a table of cases.
  void Fresh() {
    TearDown();
    SetUp();
    team = nullptr;
    registry = nullptr;
    waves = nullptr;
  }

  // The battle of mission `m` in mode `mode` with its wave controller, which starts on
  // the next frame; `areas` spawn areas in all (the scene has two).
  WaveManager* Battle(int m, int mode = 0, int areas = 2) {
    MissionManager::difficulty = mode;
    MissionManager::mIndex = m;
    MissionManager::mIndexD = MissionManager::MissionKey(mode, m);
    StartBattle();
    GameObject* root = GameObject::Find("Spawners");
    for (int i = 3; i <= areas; ++i) {
      GameObject* a = CreateGameObject("spawner" + std::to_string(i));
      a->transform()->SetParent(root->transform(), false);
      a->AddComponent<Spawner>();
    }
    GameObject* w = Instantiate(*Template::LoadAsset("Waves"), nullptr);
    team->scripts = w;
    waves = w->GetComponent<WaveManager>();
    Frames(2);  // its first frame (set-up, snapshot) and the loop's first step
    return waves;
  }

  // A press and release of the left button at height y (pixels from the bottom).
  static void TapAt(float y) {
    Input::SetMousePosition(Vector2(960, y));
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  bool TextShown() const { return waves->text->gameObject()->activeSelf(); }
  const std::string& Text() const { return waves->text->text; }

  // No walkers anywhere: the spawn areas hold none back and the registry is empty.
  void EmptyField() {
    for (const auto& s : waves->spawner)
      if (s) s->amount = 0;
    registry->enemy.clear();
  }
  // Steps until the wave's areas are filled and its first count is on the HUD.
  void UntilCounting() {
    for (int i = 0; i < 600 && team->wave.empty(); ++i) Frames(1);
    ASSERT_FALSE(team->wave.empty());
  }
  // Taps through the first title with a soldier on the field and waits for the count.
  void StartFirstWave() {
    if (!team->spawned) PlaceSoldier(1, 0);
    TapAt(600);
    UntilCounting();
  }
  // Taps through the first title with a soldier on the field, then clears each wave
  // as soon as its areas are filled, until the stay question (or `until` waves).
  void ClearWavesUntilQuestion() {
    if (!team->spawned) PlaceSoldier(1, 0);
    TapAt(600);
    for (int i = 0; i < 2000 && !waves->fiveWavesQuestion; ++i) {
      Frames(1);
      EmptyField();
    }
    ASSERT_TRUE(waves->fiveWavesQuestion);
  }

  WaveManager* waves = nullptr;
};

TEST_F(WaveManagerTest, TheAreasInUseGrowByOneAWaveAndTheLastWaveBringsMore) {
  struct Case {
    int mission, mode, wave;
    std::vector<int> amounts;  // per area, the ten of the scene
  };
  const Case cases[] = {
      {0, 0, 1, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, 0, 5, {8, 8, 8, 8, 8, 0, 0, 0, 0, 0}},
      {2, 0, 5, {7, 7, 7, 7, 7, 7, 0, 0, 0, 0}},
      {2, 0, 10, {12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
      // Mode 1: at least 10 zombies an area.
      {0, 1, 1, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " wave " + std::to_string(c.wave));
    Fresh();
    Battle(c.mission, c.mode, 10);
    waves->wave = c.wave;
    waves->FillSpawners();
    ASSERT_EQ(waves->spawner.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(waves->spawner[i]->amount, c.amounts[i]) << i;
  }
}

TEST_F(WaveManagerTest, ASceneWithFewerAreasKeepsTheMissionsNumbers) {
  Battle(2);  // two areas of the ten the formulas count
  ASSERT_EQ(waves->spawner.size(), 10u);
  EXPECT_FALSE(waves->spawner[2]);
  waves->wave = 10;
  waves->FillSpawners();
  EXPECT_EQ(waves->spawner[0]->amount, 12);
  EXPECT_EQ(waves->spawner[1]->amount, 12);
  registry->enemy.clear();
  EXPECT_EQ(waves->CountRemaining(), 23);
}

TEST_F(WaveManagerTest, TheLastWalkerDoesNotHoldTheWave) {
  MUI_data::Set(5, true);  // the wave's result waits for a tap
  Battle(1);
  StartFirstWave();
  EmptyField();
  PlaceEnemy(Vector3(0, 0, 30));
  EXPECT_EQ(waves->CountRemaining(), 0);
  PlaceEnemy(Vector3(0, 0, 31));
  waves->spawner[1]->amount = 3;
  EXPECT_EQ(waves->CountRemaining(), 4);
  waves->spawner[1]->amount = 0;
  registry->enemy.pop_back();
  // Birds, dogs and monsters never count.
  registry->AddBird(CreateGameObject("bird"));
  registry->AddDog(CreateGameObject("dog"));
  // The next count reads 0, and a second later the wave is cleared.
  StepSeconds(1.05f);
  EXPECT_EQ(team->wave, "Wave 1/7   Zombies 0");
  EXPECT_FALSE(TextShown());
  StepSeconds(1);
  ASSERT_TRUE(TextShown());
  EXPECT_EQ(Text(), "Wave 1 cleared\n\nBonus: $100");
  EXPECT_TRUE(team->locked);
}

TEST_F(WaveManagerTest, EachClearedWavePaysItsPrize) {
  EXPECT_EQ(WaveManager::WavePrize(1), 100);
  EXPECT_EQ(WaveManager::WavePrize(2), 150);
  EXPECT_EQ(WaveManager::WavePrize(3), 200);
  EXPECT_EQ(WaveManager::WavePrize(4), 250);
  EXPECT_EQ(WaveManager::WavePrize(9), 250);
  for (int mission : {3, 14, 39}) {
    Fresh();
    MUI_data::Set(5, true);
    Battle(mission);
    StartFirstWave();
    EmptyField();
    int before = team->cash;
    StepSeconds(2.05f);
    ASSERT_TRUE(TextShown());
    bool noBonus = mission != 3;
    EXPECT_EQ(Text().find("Bonus") == std::string::npos, noBonus) << Text();
    TapAt(600);
    EXPECT_EQ(team->cash - before, noBonus ? 0 : 100) << mission;
  }
}

TEST_F(WaveManagerTest, TheBottomFifthOfTheScreenDoesNotCloseTheMessages) {
  MUI_data::Set(5, true);  // wait for a tap between waves
  Battle(1);
  PlaceSoldier(1, 0);
  // The first wave's title.
  ASSERT_TRUE(TextShown());
  EXPECT_EQ(Text(), "Wave 1");
  EXPECT_TRUE(team->locked);
  TapAt(216);
  EXPECT_TRUE(TextShown());
  TapAt(217);
  EXPECT_FALSE(TextShown());
  EXPECT_FALSE(team->locked);
  // The wave's result.
  UntilCounting();
  EmptyField();
  StepSeconds(2.05f);
  ASSERT_TRUE(TextShown());
  EXPECT_TRUE(team->locked);
  TapAt(100);
  StepSeconds(1);
  EXPECT_EQ(Text(), "Wave 1 cleared\n\nBonus: $100");
  TapAt(500);
  EXPECT_TRUE(MUI_Input::lastClickUIframe > 0) << "the press is taken for the UI";
  // The next title waits too, with the setting on.
  Frames(2);
  EXPECT_EQ(Text(), "Wave 2");
}

TEST_F(WaveManagerTest, WithoutTheSettingOnlyTheFirstTitleWaits) {
  Battle(1);
  StartFirstWave();
  EmptyField();
  StepSeconds(2.05f);
  EXPECT_FALSE(TextShown()) << "the result is replaced at once";
  EXPECT_EQ(waves->wave, 2);
  EXPECT_FALSE(team->locked);
}

TEST_F(WaveManagerTest, ResumingKeepsTheExtraWaves) {
  MUI_data::Set(5, true);  // titles before every wave
  SaveWrapper::SetInt("SaveMission2", 1);
  SaveWrapper::SetInt("Wave2", 17);
  Battle(2);  // 10 waves
  EXPECT_EQ(WaveManager::maxWave, 20);
  EXPECT_EQ(waves->wave, 18);
  EXPECT_EQ(Text(), "Wave 18");
}

TEST_F(WaveManagerTest, AStoredWaveOutOfRangeStartsTheMissionAnew) {
  SaveWrapper::SetInt("SaveMission2", 1);
  SaveWrapper::SetInt("Wave2", -4);
  Battle(2);
  EXPECT_EQ(waves->wave, 1);
  EXPECT_EQ(WaveManager::maxWave, 10);
  EXPECT_TRUE(Log::Contains("stored wave -4"));
  EXPECT_TRUE(SaveWrapper::HasKey("SaveMission2")) << "the stored progress stays";
}

TEST_F(WaveManagerTest, EveryWaveStartButTheFirstWritesTheResumeMarker) {
  Battle(1);
  PlaceSoldier(1, 0);
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission1"));
  StartFirstWave();
  EmptyField();
  StepSeconds(2.05f);
  EXPECT_EQ(SaveWrapper::GetInt("SaveMission1"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("Wave1"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("MCount1"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("M1ST0"), 1);
  EXPECT_EQ(MissionManager::wave, 1);
}

// The stay question and the victory: mission m resumed just before its last wave.
class VictoryTest : public WaveManagerTest {
 protected:
  // Wave `last` is the final one of mission m (raised by extra waves as a resumed
  // mission keeps them); it is played through to the stay question.
  void ToStayQuestion(int m, int last) {
    SaveWrapper::SetInt("SaveMission" + std::to_string(m), 1);
    SaveWrapper::SetInt("Wave" + std::to_string(m), last - 1);
    // The snapshot holds a soldier (on the spot nearest the origin), so mission 0 resumes
    // without its tutorial.
    SaveWrapper::SetInt("MCount" + std::to_string(m), 1);
    SaveWrapper::SetInt("M" + std::to_string(m) + "ST0", 1);
    Battle(m);
    ASSERT_EQ(WaveManager::maxWave, last);
    ClearWavesUntilQuestion();
    ASSERT_TRUE(waves->confirmWindow->activeSelf());
    StepSeconds(0.5f);  // the question takes answers after half a second
  }
  // Finishes at the stay question with this much mission cash; the account shows.
  void FinishWith(int cash) {
    team->cash = cash;
    waves->ButtonFinish();
    Frames(3);
  }
  static void Lines(const std::string& text, std::vector<std::string> want) {
    std::string joined;
    for (size_t i = 0; i < want.size(); ++i) joined += (i ? "\n" : "") + want[i];
    EXPECT_EQ(text, joined);
  }
};

TEST_F(VictoryTest, TheAccountShowsCashBonusesAndTheFloorAndBanksTheTotal) {
  SaveWrapper::SetInt("Cash", 500);
  ToStayQuestion(0, 5);
  EXPECT_FALSE(waves->star1->activeSelf()) << "no star at the first question";
  EXPECT_EQ(waves->stayText->text, Trl::Get("tStayAndEarnMoreStars"));
  FinishWith(1234);
  Lines(Text(), {"Mission accomplished!", "", "Cash: $1,234", "+ 10% x 1234 = $123", "Bonus: $250",
                 "Bonus: $393", "", "Cash earned in this mission: $2,000"});
  EXPECT_EQ(team->cash, 2000);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 2500);
  EXPECT_EQ(SaveWrapper::GetInt("Mission0"), 2000);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax0"), 5);
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission0"));
  EXPECT_TRUE(Log::Contains("Victory Cash = 2500"));
  // The exit waits half a second, then for a tap above the bottom fifth.
  TapAt(600);
  EXPECT_FALSE(waves->ending);
  StepSeconds(0.5f);
  TapAt(216);
  EXPECT_FALSE(waves->ending);
  WaveManager::startMission = true;
  TapAt(217);
  EXPECT_TRUE(waves->ending);
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menu");
  EXPECT_EQ(MusicManager::lastClip, 0);
  EXPECT_TRUE(WaveManager::startMission);
  StepSeconds(0.55f);
  EXPECT_FALSE(WaveManager::startMission);
}

TEST_F(VictoryTest, SmallCashGetsNoShareAndBestScoresAreKept) {
  struct Case {
    int cash;
    std::vector<int> owned;
    const char* shareLine;  // nullptr: none
  };
  const Case cases[] = {{8, {}, nullptr},
                        {9, {224}, nullptr},
                        {11, {}, "+ 10% x 11 = $1"},
                        {11, {224}, "+ 40% x 11 = $4"},
                        {30000, {222}, "+ 20% x 30000 = $6,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    Fresh();
    gwtest::Own(c.owned);
    SaveWrapper::SetInt("Mission0", 2100);
    SaveWrapper::SetInt("WaveMax0", 9);
    ToStayQuestion(0, 5);
    FinishWith(c.cash);
    auto lines = Str::Split(Text(), '\n');
    ASSERT_GE(lines.size(), 4u);
    if (c.shareLine)
      EXPECT_EQ(lines[3], c.shareLine);
    else
      EXPECT_EQ(lines[3], "Bonus: $250");
    int total = team->cash;
    EXPECT_EQ(SaveWrapper::GetInt("Mission0"), std::max(2100, total));
    EXPECT_EQ(SaveWrapper::GetInt("WaveMax0"), 9) << "a better best wave stays";
  }
}

TEST_F(VictoryTest, ExtraWavesPayByTheMissionsLengthAndEarnStars) {
  ToStayQuestion(2, 20);  // a 10-wave mission continued to 20
  EXPECT_TRUE(waves->star2->activeSelf());
  EXPECT_FALSE(waves->star1->activeSelf());
  EXPECT_EQ(waves->stars, 2);
  FinishWith(100);
  auto lines = Str::Split(Text(), '\n');
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "+ 10% x 100 = $10");
  EXPECT_EQ(lines[5], "Waves: +10 x 200 = $2,000");
  // 100 + 10 + 250 + 2000 = 2360, raised to the two-star floor of 4000.
  EXPECT_EQ(lines[6], "Bonus: $1,640");
  EXPECT_EQ(team->cash, 4000);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax2"), 20);

  Fresh();
  ToStayQuestion(0, 20);  // a 5-wave mission continued to 20: three stars
  EXPECT_TRUE(waves->star3->activeSelf());
  EXPECT_EQ(waves->stayText->text, Trl::Get("tStayAndEarnMoreScore"));
  FinishWith(0);
  EXPECT_EQ(team->cash, 5000);
}

TEST_F(VictoryTest, StayingPaysExactly1000AndAddsFiveWaves) {
  ToStayQuestion(0, 5);
  team->cash = 700;
  waves->ButtonStay();
  EXPECT_EQ(team->cash, 1700);
  EXPECT_EQ(WaveManager::maxWave, 10);
  waves->ButtonStay();  // the question is closed: nothing more
  EXPECT_EQ(team->cash, 1700);
  UntilCounting();
  EXPECT_EQ(waves->wave, 6);
  EXPECT_EQ(team->cash, 1700) << "the last wave's prize is not paid";
  EXPECT_FALSE(waves->confirmWindow->activeSelf());
}

TEST_F(VictoryTest, TheDoubleRewardPaysOnceAndTheExitWaitsForTheVideo) {
  WallClock::UseFake(DateTime::FromCivil(2024, 3, 5, 12, 0, 0));
  ads::SimulatedAdsSdk::Get().defaultAnswer.fill = true;
  CreateGameObject("Ads")->AddComponent<AdsManager>();
  for (int i = 0; i < 600 && !AdsManager::IsRewardedVideoLoaded(); ++i) Frames(1);
  ASSERT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
  ToStayQuestion(0, 5);
  FinishWith(3000);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 3550);
  ASSERT_TRUE(waves->doubleRewardWnd->activeSelf());
  EXPECT_TRUE(waves->doubleRewardButton->activeSelf());
  StepSeconds(0.5f);
  waves->OnDoubleRewardByVideoAd();
  EXPECT_TRUE(waves->videoPending);
  TapAt(600);
  EXPECT_FALSE(waves->ending) << "a tap does not leave while the video plays";
  StepSeconds(2.5f);
  EXPECT_FALSE(waves->videoPending);
  EXPECT_TRUE(waves->rewardDoubled);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 7100);
  EXPECT_TRUE(Log::Contains("DoubleReward Cash = 7100"));
  EXPECT_EQ(waves->doubleRewardText->text, "Reward doubled!");
  EXPECT_EQ(Str::Split(Text(), '\n').back(), "Cash earned in this mission: $7,100");
  waves->OnDoubleRewardByVideoAd();  // once only
  StepSeconds(2.5f);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 7100);
  TapAt(600);
  EXPECT_TRUE(waves->ending);
}

TEST_F(VictoryTest, AVideoThatEndsAfterTheBattleIsGonePaysNothing) {
  WallClock::UseFake(DateTime::FromCivil(2024, 3, 5, 12, 0, 0));
  ads::SimulatedAdsSdk::Get().defaultAnswer.fill = true;
  CreateGameObject("Ads")->AddComponent<AdsManager>();
  for (int i = 0; i < 600 && !AdsManager::IsRewardedVideoLoaded(); ++i) Frames(1);
  ToStayQuestion(0, 5);
  FinishWith(3000);
  waves->OnDoubleRewardByVideoAd();
  Destroy(waves->gameObject());
  StepSeconds(3);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 3550);
  EXPECT_FALSE(Log::Contains("DoubleReward"));
}

TEST_F(VictoryTest, WithoutAVideoTheOfferStaysHidden) {
  ToStayQuestion(0, 5);
  FinishWith(3000);
  EXPECT_FALSE(waves->doubleRewardWnd->activeSelf());
  waves->OnDoubleRewardByVideoAd();
  EXPECT_FALSE(waves->videoPending) << "no service: nothing to wait for";
}

class EndingTest : public WaveManagerTest {};

TEST_F(EndingTest, LosingEverySoldierFailsTheMissionAndKeepsTheSnapshot) {
  for (int mode : {0, 2}) {
    Fresh();
    WaveManager::startMission = true;
    Battle(1, mode);
    EXPECT_EQ(MusicManager::lastClip, 1);
    SaveWrapper::SetInt("SaveMission" + std::to_string(MissionManager::mIndexD), 1);
    Soldier* s = PlaceSoldier(1, 0);
    StartFirstWave();
    s->Hit(Vector4(0, 0, 0, 1e9f));
    StepSeconds(1.05f);
    ASSERT_TRUE(TextShown());
    EXPECT_EQ(Text(), "\n\nMission failed");
    // Any press closes it, the bottom fifth too, after half a second.
    StepSeconds(0.5f);
    TapAt(10);
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), mode == 0 ? "menu" : "menuGold");
    EXPECT_EQ(MusicManager::lastClip, 0);
    StepSeconds(0.55f);
    EXPECT_TRUE(Log::Contains("loading"));
    EXPECT_TRUE(WaveManager::startMission) << "a failure leaves it";
    EXPECT_TRUE(SaveWrapper::HasKey("SaveMission" + std::to_string(MissionManager::mIndexD)));
  }
}

TEST_F(EndingTest, TheAbortEndsOnceAndKeepsTheSnapshot) {
  WaveManager::startMission = true;
  Battle(1, 1);
  SaveWrapper::SetInt("SaveMission1001", 1);
  StartFirstWave();
  Time::SetTimeScale(0);  // the confirm window stopped the game
  team->scripts->SendMessage("EndGame");
  team->scripts->SendMessage("EndGame");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "menuGold");
  StepSeconds(0.55f);
  EXPECT_FALSE(WaveManager::startMission);
  EXPECT_TRUE(SaveWrapper::HasKey("SaveMission1001"));
}

TEST_F(EndingTest, ALostEscortEndsTheMissionEvenBetweenWaves) {
  Battle(1, 3);
  team->Spawn_TV_Man();
  PlaceSoldier(1, 1);
  StartFirstWave();
  EmptyField();
  // The count reads 0; the escort falls before the wave is cleared.
  StepSeconds(1.05f);
  ASSERT_EQ(team->wave, "Wave 1/20   Zombies 0");
  for (size_t i = 0; i < team->member.size(); ++i)
    if (GameObject* go = team->member[i].Get())
      if (Soldier* s = go->GetComponent<Soldier>(); s && s->type == 18)
        s->Hit(Vector4(0, 0, 0, 1e9f));
  EXPECT_EQ(team->TeamCount(), 1) << "the other soldier still stands";
  StepSeconds(2);
  EXPECT_EQ(Text(), "\n\nMission failed");
}

}  // namespace
