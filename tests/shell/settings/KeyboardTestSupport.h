#pragma once
// Fresh key bindings over the game's English texts, with the toolkit's back key reset.
#include "engine/scene/Resources.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "shell/settings/Window_KeyboardCustomization.h"
#include "shell/translation/Trl.h"
#include "tests/shell/translation/TrlTestSupport.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_backButton.h"

namespace gwtest {

class KeyboardTest : public TrlTest {
 protected:
  void SetUp() override {
    TrlTest::SetUp();
    engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
    Trl::SetLanguage("EN");
  }
  // Reads the bindings again from the stored preferences, as the next run of the game.
  void RestartGame() {
    RestartStore();
    KeyboardShortcuts::ResetForTests();
    MUI_Input::backKeyCode = engine::KeyCode::Escape;
    KeyboardShortcuts::Init();
  }
};

}  // namespace gwtest
