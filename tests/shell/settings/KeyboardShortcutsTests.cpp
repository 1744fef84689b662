/*
 * Tests the key bindings without their editor window: default codes, rebinding, the stored JSON
 * and the displayed key names. KeyboardShortcuts keeps the bindings in static state and writes
 * them to the "shortcuts" preference only when SaveCustomChanges finds a change. ToolkitBackKey
 * has to follow the Back binding, which is why the tests compare the two after a rebind, a reset
 * and a load. To see what was really stored, a test must drop the state in memory, through
 * RestartGame or ResetForTests, before it asks again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/settings/KeyboardShortcuts.h"
#include "tests/shell/settings/KeyboardTestSupport.h"

using namespace engine;
using S = KbdShortcut;

// Adds nothing to the shared fixture except a suite name of its own.
class KeyboardShortcutsTest : public gwtest::KeyboardTest {};

namespace {
// The neighbouring raw literals join into one string without spaces or line breaks, and it is
// compared whole, so order and spacing matter. The numbers are key codes, such as 27 for Escape.
// Developer actions are not stored.
const char* kDefaultJson =
    R"({"shortcuts":{"Back":27,"KeyboardHelp":282,"ShowHidePanel":9,"SpeedUp":270,"SpeedDown":269,)"
    R"("Pause":19,"SpawnMenu":306,"SwitchGrenade":32,"Heal":308,"Upgrade":122,"ScrollLeft":276,)"
    R"("ScrollRight":275,"ScrollUp":273,"ScrollDown":274}})";
}

TEST_F(KeyboardShortcutsTest, DefaultTable) {
  // Plain numbers rather than KeyCode names, because these are the values that end up in saved
  // bindings: renumbering KeyCode would change what a player's stored keys mean.
  const std::pair<S, int> codes[] = {{S::Back, 27},
                                     {S::KeyboardHelp, 282},
                                     {S::ShowHidePanel, 9},
                                     {S::SpeedUp, 270},
                                     {S::SpeedDown, 269},
                                     {S::Pause, 19},
                                     {S::SpawnMenu, 306},
                                     {S::SwitchGrenade, 32},
                                     {S::Heal, 308},
                                     {S::Upgrade, 122},
                                     {S::ScrollLeft, 276},
                                     {S::ScrollRight, 275},
                                     {S::ScrollUp, 273},
                                     {S::ScrollDown, 274},
                                     {S::Testing_NextResolution, 286},
                                     {S::Testing_TakeScreenshot, 287},
                                     {S::Testing_ShowHideUI, 288},
                                     {S::Testing_TakeScreenshotAllRes, 290},
                                     {S::Testing_MobileScaling, 289},
                                     {S::Testing_Cash, 99},
                                     {S::Testing_NextWave, 119},
                                     {S::Testing_ClearSave, 115},
                                     {S::Testing_AllUpdates, 117},
                                     {S::Testing_AllUpdatesOff, 48}};
  for (auto [s, code] : codes)
    EXPECT_EQ(static_cast<int>(KeyboardShortcuts::GetKeyCode(s)), code) << KbdShortcutName(s);
  const auto& custom = KeyboardShortcuts::GetCustomShortcutKeys();
  ASSERT_EQ(custom.size(), 14u);
  for (size_t i = 0; i < custom.size(); ++i) {
    // The list follows the action values without gaps: entry 0 holds action 1 and entry 13 holds
    // action 14.
    EXPECT_EQ(static_cast<int>(custom[i].shortcut), static_cast<int>(i) + 1);
    EXPECT_TRUE(custom[i].customizable);
  }
  EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), KeyCode::Escape);
  // Checked before the next lookup, which causes this very message on purpose.
  EXPECT_FALSE(Log::Contains("unknown shortcut"));

  // A value outside the enum gives no key and a log line instead of failing.
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(static_cast<S>(99)), KeyCode::None);
  EXPECT_TRUE(Log::Contains("KeyboardShortcuts.GetKey - unknown shortcut 99"));
}

TEST_F(KeyboardShortcutsTest, StoredJsonIsCompactInActionOrder) {
  KeyboardShortcuts::SaveCustomChanges();  // nothing changed: nothing written
  EXPECT_FALSE(PlayerPrefs::HasKey("shortcuts"));
  // A reset counts as a change even when the bindings already were the defaults, so the save after
  // it writes the full table.
  KeyboardShortcuts::ResetCustomShortcuts();
  KeyboardShortcuts::SaveCustomChanges();
  EXPECT_EQ(PlayerPrefs::GetString("shortcuts"), kDefaultJson);
  // Saving clears the flag, so another save without a new change would have nothing to write.
  EXPECT_FALSE(KeyboardShortcuts::changedCustom());
}

TEST_F(KeyboardShortcutsTest, RebindTakesTheKeyFromItsHolder) {
  // Taken before the rebind, to prove below that changing a key does not flush the preferences.
  int flushes = PlayerPrefs::flushCount();
  KeyboardShortcuts::SetCustomShortcutKey(S::Back, KeyCode::F1);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::F1);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::KeyboardHelp), KeyCode::None);  // no fallback to F1
  EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), KeyCode::F1);
  EXPECT_TRUE(KeyboardShortcuts::changedCustom());
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes);  // saved when the editor closes

  // Developer actions keep their default key and take none from the player's.
  KeyboardShortcuts::SetCustomShortcutKey(S::Testing_Cash, KeyCode::Z);
  // The request for Z is ignored: the developer action stays on C and Upgrade keeps Z.
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Testing_Cash), KeyCode::C);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Upgrade), KeyCode::Z);

  // Blocking takes the back key away from the toolkit, and a reset gives it back along with the
  // default bindings, including the F1 that Back had taken.
  KeyboardShortcuts::BlockBackShortcut();
  EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), KeyCode::None);
  KeyboardShortcuts::ResetCustomShortcuts();
  EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), KeyCode::Escape);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::KeyboardHelp), KeyCode::F1);
}

TEST_F(KeyboardShortcutsTest, LoadingStoredBindings) {
  struct Row {
    const char* stored;
    KeyCode heal, back;
  };
  // A number is accepted only as a whole one in range: 104 gives H, but the string "104", 1.5 and
  // 99999999999 leave the default. One bad or unknown entry does not spoil its neighbours, so the
  // second row still binds Back to 282, F1. A missing or misshapen "shortcuts" object, or text
  // that is no JSON, leaves all defaults.
  const Row rows[] = {
      {R"({"shortcuts":{"Heal":104}})", KeyCode::H, KeyCode::Escape},
      {R"({"shortcuts":{"Back":282,"Unknown":5,"Heal":"104"}})", KeyCode::LeftAlt, KeyCode::F1},
      {R"({"shortcuts":{"Heal":1.5,"Back":99999999999}})", KeyCode::LeftAlt, KeyCode::Escape},
      {R"({"other":{"Heal":104}})", KeyCode::LeftAlt, KeyCode::Escape},
      {R"({"shortcuts":[104]})", KeyCode::LeftAlt, KeyCode::Escape},
      {"not json at all", KeyCode::LeftAlt, KeyCode::Escape},
      {"", KeyCode::LeftAlt, KeyCode::Escape},
  };
  for (const Row& r : rows) {
    PlayerPrefs::SetString("shortcuts", r.stored);
    // The row must be in the preferences first; after this reset the bindings are read from them
    // again.
    KeyboardShortcuts::ResetForTests();
    // Without this the F1 that the second row gives the toolkit could carry over into the third,
    // which expects Escape.
    MUI_Input::backKeyCode = KeyCode::Escape;
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Heal), r.heal) << r.stored;
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), r.back) << r.stored;
    EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), r.back) << r.stored;
    // No row mentions Upgrade, so it shows that actions left out of the stored text keep their
    // default.
    EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Upgrade), KeyCode::Z) << r.stored;
  }
}

TEST_F(KeyboardShortcutsTest, KeyNames) {
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::None), "");
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::SpawnMenu), "Left Ctrl");  // translated
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::KeyboardHelp), "F1");      // the platform's name
  KeyboardShortcuts::SetCustomShortcutKey(S::Heal, KeyCode::Alpha3);
  // Without a translated name the key is shown as "3"; once the language has tKeyName_Alpha3, that
  // text takes precedence.
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::Heal), "3");
  Trl::SetLanguageFromText("tKeyName_Alpha3 = Three", false);
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::Heal), "Three");
  // Upgrade takes the key from Heal, which is left with none and shows the text for an unbound
  // action.
  KeyboardShortcuts::SetCustomShortcutKey(S::Upgrade, KeyCode::Alpha3);
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::Heal), "(no key)");
  // The loaded texts have to be dropped as well as the path changed, so that the next lookup uses
  // the other folder. Heal still has no key, and without a translation the name of KeyCode::None
  // itself appears.
  Trl::ResetForTests();
  Resources::SetDataPath(GW_TEST_FIXTURES "/translation");  // texts without key names
  EXPECT_EQ(KeyboardShortcuts::GetKeyName(S::Heal), "None");
}

TEST_F(KeyboardShortcutsTest, RebindSurvivesARestart) {
  KeyboardShortcuts::SetCustomShortcutKey(S::Heal, KeyCode::H);
  KeyboardShortcuts::SetCustomShortcutKey(S::Back, KeyCode::Backspace);
  // Rebinding changes only the state in memory, so without this call the restart would bring the
  // defaults back.
  KeyboardShortcuts::SaveCustomChanges();
  RestartGame();
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Heal), KeyCode::H);
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Back), KeyCode::Backspace);
  EXPECT_EQ(KeyboardShortcuts::ToolkitBackKey(), KeyCode::Backspace);
  // An action that was not rebound comes through the save and the restart with its default key.
  EXPECT_EQ(KeyboardShortcuts::GetKeyCode(S::Pause), KeyCode::Pause);
}
