#pragma once
// A fresh game for each test: the world of WorldTest, every component class registered,
// and every static service of the game back to the state of a new process.
#include "app/GameTypes.h"
#include "battle/BattleTypes.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/config/GameConfig.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/storage/SaveLoad.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/SetupText.h"
#include "tests/support/TestWorld.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"

namespace gwtest {

inline void ResetGameState() {
  Platform::ResetForTests();
  MUI_data::ResetForTests();
  SaveWrapper::ResetForTests();
  SaveLoad::ResetForTests();
  GameConfig::ResetForTests();
  Trl::ResetForTests();
  KeyboardShortcuts::ResetForTests();
  MissionManager::ResetForTests();
  UpgradeManager::ResetForTests();
  Button::ResetForTests();
  SetupText::ResetForTests();
  ResetBattleState();
}

class GameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ResetGameState();
    RegisterAllTypes();
  }
  void TearDown() override {
    ResetGameState();
    WorldTest::TearDown();
  }
};

}  // namespace gwtest
