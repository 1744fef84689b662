/*
 * Checks the campaign map: which missions are open, the captions, stars and arrows, the briefing,
 * the hand-over to the loading scene and the moves of the map rig. Most tests first write progress
 * into the save, then open the real scene, since the map is built from what is stored at that
 * moment. They then tap or call the rig and compare texts, positions and static mission state.
 * Missions are numbered from 1 on screen but from 0 in the save keys and in the mission index.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "shell/campaign/MissionManager.h"
#include "shell/menus/Arrow.h"
#include "shell/menus/MenuMissions.h"
#include "shell/menus/ModeStats.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "tests/shell/menus/MenusTestSupport.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
class MissionMapTest : public gwtest::MenusTest {
 protected:
  // Stores a won mission under 1000 times the mode plus the index: mode 0, index 1 gives
  // "Mission1", shown as mission 2, while mode 1, index 0 gives "Mission1000".
  static void Finish(int mode, int i, int score, int bestWave) {
    int k = 1000 * mode + i;
    SaveWrapper::SetInt("Mission" + std::to_string(k), score);
    SaveWrapper::SetInt("WaveMax" + std::to_string(k), bestWave);
  }
  static Button* MissionButton(int n) { return Get<Button>("Mission" + std::to_string(n)); }
  static std::string Caption(int n) { return Text("Mission" + std::to_string(n) + "/TextM"); }
  // Counts root objects whose name begins with the given text, so "Mission" covers Mission1 to
  // Mission48 but no children. Roots awaiting removal are left out, which matters after a scene
  // was opened twice.
  static int Count(const std::string& name, bool activeOnly = true) {
    int n = 0;
    for (GameObject* r : World::Roots())
      if (r->name.rfind(name, 0) == 0 && !r->IsMarkedForRemoval() &&
          (!activeOnly || r->activeSelf()))
        ++n;
    return n;
  }
  // An arrow counts as passable when its renderer carries the arrow's own second material.
  static int PassableArrows() {
    int n = 0;
    for (GameObject* r : World::Roots())
      if (r->name == "MapArrow")
        if (auto* a = r->GetComponent<Arrow>();
            a && r->GetComponent<Renderer>()->sharedMaterial() == a->mat2)
          ++n;
    return n;
  }
  // Opens the briefing of mission n as the player does, and waits for it.
  void Brief(int n) {
    Tap("Mission" + std::to_string(n));
    // Buttons are locked while the briefing opens, so a tap made sooner would be swallowed.
    Seconds(0.6f);
  }
};
}  // namespace

TEST_F(MissionMapTest, AFreshMapOffersTheFirstMissionAlone) {
  Open("missions");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(SaveWrapper::GetInt("Cash", -1), 0);  // created
  EXPECT_EQ(Count("Mission"), 48);
  EXPECT_EQ(Caption(1), "Play");
  EXPECT_TRUE(MissionButton(1)->enable);
  EXPECT_TRUE(MissionButton(1)->glow->activeSelf());
  EXPECT_EQ(Caption(2), "");
  EXPECT_FALSE(MissionButton(2)->enable);
  EXPECT_FALSE(MissionButton(2)->glow->activeSelf());
  EXPECT_EQ(Text("Map/HUD/Summary"),
            "Difficulty:  Regular\nMissions: 0 / 48\nStars: 0 / 144\nTotal score: $0");
  // Each button stands on its marker of the map, whose own look is hidden.
  GameObject* marker = Object("Mapa/Mis7");
  // The button is a separate root object, so its position is compared with that of the marker
  // inside the map.
  EXPECT_EQ(Object("Mission7")->transform()->position(), marker->transform()->position());
  EXPECT_FLOAT_EQ(marker->transform()->position().z, 1.9f);
  EXPECT_FALSE(marker->GetComponent<Renderer>()->enabled());
  EXPECT_EQ(Count("MapArrow"), 47);  // every mission but the first has its prerequisite
  EXPECT_EQ(PassableArrows(), 0);
}

TEST_F(MissionMapTest, AVictoryShowsItsScoreAndStarsAndOpensTheNextMission) {
  Finish(0, 0, 12500, 10);  // 5 waves: 10 earns one star
  Finish(0, 1, 900, 22);    // 7 waves: 22 earns three
  Open("missions");
  EXPECT_EQ(Caption(1), "$12,500");
  EXPECT_EQ(Get<TextMesh>("Mission1/TextM")->color, MissionButton(1)->colorGreen);
  EXPECT_TRUE(MissionButton(1)->enable);
  // The glow marks a mission that is open but not yet won; a won one stays enabled without it.
  EXPECT_FALSE(MissionButton(1)->glow->activeSelf());
  EXPECT_EQ(Caption(21), "Play");  // mission 21 follows mission 2
  EXPECT_EQ(Caption(13), "Play");  // and so does the challenge mission 13
  EXPECT_EQ(Caption(3), "");       // mission 3 follows mission 21
  EXPECT_FALSE(MissionButton(3)->enable);
  // The star objects carry the number of stars in their names: one for mission 1, three for
  // mission 2.
  EXPECT_EQ(Count("MapStar1"), 1);
  EXPECT_EQ(Count("MapStar3"), 1);
  EXPECT_EQ(Object("MapStar3")->transform()->position(),
            Object("Mapa/Mis2")->transform()->position());
  EXPECT_EQ(PassableArrows(), 3);  // out of missions 1 and 2: into 2, 13 and 21
  EXPECT_EQ(MissionManager::baseZombieHP, 60);
  // The totals add up both wins: 1 and 3 stars make 4, and 12,500 and 900 make 13,400.
  EXPECT_EQ(Text("Map/HUD/Summary"),
            "Difficulty:  Regular\nMissions: 2 / 48\nStars: 4 / 144\nTotal score: $13,400");
}

TEST_F(MissionMapTest, ASavedRunShowsTheWaveItResumesAt) {
  struct Case {
    int stored;
    const char* line;
  };
  // Mission 3 has 10 waves; past them the battle adds waves by fives.
  for (Case c : {Case{12, "\n(13/15)"}, Case{10, "\n(11/15)"}, Case{9, "\n(10/10)"}}) {
    // Mission 3 has index 2 in the keys. The caption shows the stored wave plus one, so 9 gives 10
    // of 10, while 10 gives 11 and lifts the total to 15.
    SaveWrapper::SetInt("SaveMission2", 1);
    SaveWrapper::SetInt("Wave2", c.stored);
    Open("missions");
    EXPECT_EQ(Caption(3), c.line) << c.stored;
  }
}

TEST_F(MissionMapTest, TheChallengeModeHidesItsChallengeMissions) {
  MissionManager::difficulty = 2;
  Open("missions");
  // Eleven of the 48 missions are hidden here, which leaves 37 missions, 111 stars and, as the
  // first has no arrow, 36 arrows.
  EXPECT_EQ(Count("Mission"), 37);
  // The hidden button still exists but is inactive, which is why the count skips it.
  EXPECT_FALSE(Object("Mission13")->activeSelf());
  EXPECT_EQ(Count("MapArrow"), 36);  // none into a hidden mission
  EXPECT_EQ(Text("Map/HUD/Summary"),
            "Difficulty:  Challenge\nMissions: 0 / 37\nStars: 0 / 111\nTotal score: $0");
  // In the other modes the challenge missions show their mark.
  MissionManager::difficulty = 1;
  Open("missions");
  EXPECT_EQ(Count("Mission"), 48);
  EXPECT_TRUE(Object("Mission13/Challenge")->activeSelf());
  EXPECT_FALSE(Object("Mission12/Challenge")->activeSelf());
  EXPECT_EQ(Text("Map/HUD/ModeDescription"), Trl::Get("tDifficultyLevelDescription"));
}

TEST_F(MissionMapTest, TheBriefingTellsTheMissionAndOffersItsButtons) {
  Finish(0, 0, 3000, 5);
  Open("missions");
  // Tapped directly rather than through Brief, because the checks that follow need the moment when
  // the briefing is still opening.
  Tap("Mission1");
  EXPECT_TRUE(Button::locked);
  Tap("Mission2");  // swallowed while the briefing opens
  Seconds(0.6f);
  // Index 0 is mission 1, so the second tap did not replace the chosen mission.
  EXPECT_EQ(MissionManager::mIndex, 0);
  EXPECT_EQ(MissionManager::mIndexD, 0);
  EXPECT_FALSE(Button::locked);
  EXPECT_TRUE(Object("Map/Briefing")->activeSelf());
  EXPECT_FALSE(Object("Map/HUD")->activeSelf());
  EXPECT_EQ(Text("Map/Briefing/Title"), "Mission briefing");
  EXPECT_EQ(
      Text("Map/Briefing/Data"),
      "Difficulty:  Regular\nWaves:  5\nZombies:  80\nZombie HP:  50 - 105\nEnemies: walkers");
  EXPECT_EQ(Text("Map/Briefing/Description").rfind("Mission 1: secure the farm", 0), 0u);
  EXPECT_TRUE(Object("Map/Briefing/Start")->activeSelf());
  EXPECT_FALSE(Object("Map/Briefing/Resume")->activeSelf());
  EXPECT_FALSE(Object("Map/Briefing/Restart")->activeSelf());
  // The briefing blocks the map behind it, and closes with the back key.
  float x = Object("Map")->transform()->position().x;
  // The rig is called directly, so this shows that the map itself refuses to move, not merely that
  // no input reaches it.
  Get<MenuMissions>("Map")->Scroll({-500, 0});
  EXPECT_EQ(Object("Map")->transform()->position().x, x);
  // The key is held for one frame and then released, so it counts as a single press.
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  Input::SetKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_FALSE(Object("Map/Briefing")->activeSelf());
  EXPECT_TRUE(Object("Map/HUD")->activeSelf());

  // A saved run offers resuming and starting over.
  SaveWrapper::SetInt("SaveMission1", 1);
  Brief(2);
  EXPECT_EQ(MissionManager::mIndex, 1);
  EXPECT_FALSE(Object("Map/Briefing/Start")->activeSelf());
  EXPECT_TRUE(Object("Map/Briefing/Resume")->activeSelf());
  EXPECT_TRUE(Object("Map/Briefing/Restart")->activeSelf());
}

TEST_F(MissionMapTest, TheBriefingFiguresOfAMission) {
  // The component stands alone without the scene, because the figures depend on the mode and
  // mission index set in the loop.
  auto* map = CreateGameObject("Map")->AddComponent<MissionManager>();
  struct Case {
    int mode, mission;
    const char* enemies;
    int zombies;
  };
  for (Case c : {Case{0, 0, "walkers", 80}, Case{2, 0, "walkers, dogs, ravens", 1775},
                 // Mode 0 lists ravens from the sixth mission on, as the battle has them later.
                 Case{0, 5, "walkers, crawlers, runners, ravens", -1},
                 Case{0, 16, "crawlers", -1},  // one kind only
                 Case{1, 16, "crawlers, dogs", -1},
                 Case{0, 21,
                      "walkers, crawlers, runners, sprinters, acid throwers, exploders, armoured "
                      "cops, dogs, ravens",
                      -1}}) {
    MissionManager::difficulty = c.mode;
    MissionManager::mIndex = c.mission;
    std::string text = map->PrepareDataText();
    // The enemies are the last line of the text, so everything after the final line break is
    // compared, which also catches an extra kind at the end.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), std::string("Enemies: ") + c.enemies)
        << c.mode << " " << c.mission;
    // A count of -1 means that only the enemy list is checked for that case.
    if (c.zombies >= 0) {
      EXPECT_EQ(map->CalcZombieAmount(), c.zombies) << c.mode << " " << c.mission;
    }
  }
}

TEST_F(MissionMapTest, StartingHandsTheMissionToTheLoadingScene) {
  int told = 0;
  MissionManager::markMissionStarting = [&] { ++told; };
  Open("missions");
  Brief(1);
  Tap("Map/Briefing/Start");
  EXPECT_EQ(told, 1);
  // The scene name is left in the preferences for the loading scene, which opens it after its own
  // wait.
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "mission1");
  // The map must still be showing after 0.85 seconds and be gone 0.2 seconds later, so the wait
  // before loading lies around one second.
  Seconds(0.85f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "missions");
  Seconds(0.2f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "loading");
  // The start is announced twice: at the tap and again by the time the loading scene is open.
  EXPECT_EQ(told, 2);
  Seconds(0.6f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "mission1");
}

TEST_F(MissionMapTest, StartingOverDropsTheSavedRunResumingKeepsIt) {
  // Mission 2 opens only after mission 1 is won, so without this its button could not be tapped.
  Finish(0, 0, 2000, 5);
  SaveWrapper::SetInt("SaveMission1", 1);
  SaveWrapper::SetInt("Wave1", 3);
  Open("missions");
  Brief(2);
  Tap("Map/Briefing/Resume");
  EXPECT_TRUE(SaveWrapper::HasKey("SaveMission1"));
  EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "mission2");

  Open("missions");
  Brief(2);
  // Read after the briefing is open, so the increase below comes from the restart. Dropping the
  // run has to be written out at once and not wait for a later flush.
  int flushes = PlayerPrefs::flushCount();
  Tap("Map/Briefing/Restart");
  EXPECT_FALSE(SaveWrapper::HasKey("SaveMission1"));
  EXPECT_GT(PlayerPrefs::flushCount(), flushes);
  Seconds(1.1f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "loading");
}

TEST_F(MissionMapTest, TheRigPansAndZoomsWithinTheMap) {
  Open("missions");
  auto* rig = Get<MenuMissions>("Map");
  Transform* t = rig->transform();
  MUI_data::Set(7, false);  // flat map
  rig->Switch2D3D();
  rig->Zoom(10);
  // Zooming by 10 either way runs into the ends of the range, -4 near and -8 far.
  EXPECT_FLOAT_EQ(t->position().z, -4);
  rig->Zoom(-10);
  EXPECT_FLOAT_EQ(t->position().z, -8);
  // The rig moves against the scroll: a large negative scroll ends at the positive limits.
  rig->Scroll({-100000, -100000});
  EXPECT_FLOAT_EQ(t->position().x, 8);
  EXPECT_FLOAT_EQ(t->position().y, 12);
  rig->Scroll({100000, 100000});
  EXPECT_FLOAT_EQ(t->position().x, -8);
  EXPECT_FLOAT_EQ(t->position().y, -15);
  EXPECT_EQ(t->localEulerAngles().x, 0);

  MUI_data::Set(7, true);  // tilted: a narrower range
  rig->Switch2D3D();
  // 335 degrees is a tilt of -25.
  EXPECT_NEAR(t->localEulerAngles().x, 335, 0.01f);
  // The rig stood at x -8 from the flat map. Switching alone must bring it inside the tilted range
  // of -2 to 2, before any scrolling.
  EXPECT_FLOAT_EQ(t->position().x, -2);
  rig->Scroll({-100000, -100000});
  EXPECT_FLOAT_EQ(t->position().x, 2);
  EXPECT_FLOAT_EQ(t->position().y, 6);

  // A tall screen sees the map from further back.
  struct Case {
    float dpi, z;  // 1080 pixels at that density
  };
  for (Case c : {Case{457.2f, -6}, Case{228.6f, -8}, Case{100, -8}}) {
    // The density is set before the scene opens, since the starting distance is settled then. 1080
    // pixels at 457.2 per inch are 6 cm and give -6; at 228.6 they are 12 cm, and the distance
    // stops at the far limit of -8, as it does at 100.
    Screen::SetDpi(c.dpi);
    Open("missions");
    EXPECT_NEAR(Object("Map")->transform()->position().z, c.z, 1e-4f) << c.dpi;
  }
}

TEST_F(MissionMapTest, TheModeStatisticsAndColours) {
  Finish(1, 0, 2000, 25);
  GameObject* stats = CreateGameObject("Stats");
  stats->AddComponent<TextMesh>();
  // The statistics read the mode from their own field, so the win stored under 1000 is found: one
  // mission, and three stars for its best wave of 25.
  stats->AddComponent<ModeStats>()->difficulty = 1;
  Frames(1);
  EXPECT_EQ(stats->GetComponent<TextMesh>()->text, "1 / 48\n3 / 144");
  // The mode is set before opening, as the map picks its ground material and description by it;
  // mode 3 has no description.
  MissionManager::difficulty = 3;
  Open("missions");
  EXPECT_EQ(Get<Renderer>("Mapa/Ground")->sharedMaterial()->name, "map_mode3");
  EXPECT_EQ(Text("Map/HUD/ModeDescription"), "");
}
