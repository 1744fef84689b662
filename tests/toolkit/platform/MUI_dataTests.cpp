/*
 * Checks the ten on/off slots and nine levels from 0 to 1 that MUI_data keeps in static state and
 * stores as one PlayerPrefs text. Init fills in defaults that depend on the device, Load lays the
 * stored text over them and sets ready, and Save writes the text back.
 */
#include <gtest/gtest.h>

#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestWorld.h"
#include "toolkit/MUI_data.h"
#include "toolkit/Platform.h"
#include "toolkit/ToolkitTypes.h"

using namespace engine;

namespace {
class MUI_dataTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterToolkitTypes();
  }
};
}  // namespace

TEST_F(MUI_dataTest, SlotsStartZeroAndBadIndicesNeverFail) {
  EXPECT_FALSE(MUI_data::Get(0));
  EXPECT_EQ(MUI_data::GetFloat(0), 0.0f);
  // Valid indices are 0 to 9 for switches and 0 to 8 for levels. Reads outside them answer true
  // and 1, and the writes below must simply return.
  EXPECT_TRUE(MUI_data::Get(10));
  EXPECT_TRUE(MUI_data::Get(-1));
  EXPECT_EQ(MUI_data::GetFloat(9), 1.0f);
  EXPECT_EQ(MUI_data::GetFloat(-1), 1.0f);
  MUI_data::Set(12, false);
  MUI_data::Switch(-3);
  MUI_data::SetFloat(9, 0.3f);
  MUI_data::SetFloat(2, 1.7f);
  EXPECT_EQ(MUI_data::GetFloat(2), 1.0f);
  MUI_data::SetFloat(2, -3);
  EXPECT_EQ(MUI_data::GetFloat(2), 0.0f);
  MUI_data::Switch(4);
  EXPECT_TRUE(MUI_data::Get(4));
}

TEST_F(MUI_dataTest, LoadReadsStoredTextsOverTheDefaults) {
  struct Case {
    const char* stored;
    std::array<bool, 10> b;
    std::array<float, 9> f;
  };
  const std::array<bool, 10> pcDefaults{true, true, true, true, true, true, true, true, true, true};
  // In the second text the characters 1, x, 0, 1 give B0 on, B1 and B2 off, B3 on; 0,5 and 0.25
  // fill F0 and F1, and F2 to F8 keep their defaults.
  const Case cases[] = {
      // Only two characters: B0 on, B1 off, the rest default; the empty float part sets F0 to 0.
      {"10",
       {true, false, true, true, true, true, true, true, true, true},
       {0, 1, 1, 1, 1, 1, 1, 1, 0.5f}},
      // A decimal comma and a decimal point; junk characters mean off.
      {"1x01000000|0,5x0.25",
       {true, false, false, true, false, false, false, false, false, false},
       {0.5f, 0.25f, 1, 1, 1, 1, 1, 1, 0.5f}},
      // Levels are clamped to 0..1; an unparsable number is 0; extra numbers are ignored.
      {"1111111111|1.5xabcx1x1x1x1x1x1x0.7x9", pcDefaults, {1, 0, 1, 1, 1, 1, 1, 1, 0.7f}},
      // A damaged text: "NaN" keeps the default, infinities and negatives are clamped.
      {"1111111111|NaNx-InfinityxInfinityx-0.5xnan", pcDefaults, {1, 0, 1, 0, 1, 1, 1, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    // Without the reset, values from the previous case could pass for parsed ones.
    MUI_data::ResetForTests();
    PlayerPrefs::SetString("MUI_data1", c.stored);
    MUI_data::Load();
    EXPECT_TRUE(MUI_data::ready);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(MUI_data::Get(i), c.b[static_cast<size_t>(i)]) << c.stored << " B" << i;
    for (int i = 0; i < 9; ++i)
      EXPECT_FLOAT_EQ(MUI_data::GetFloat(i), c.f[static_cast<size_t>(i)]) << c.stored << " F" << i;
  }
}

TEST_F(MUI_dataTest, FreshInstallLoadsTheDefaultsAndSetsReady) {
  EXPECT_FALSE(MUI_data::CanLoad());
  MUI_data::Init();
  EXPECT_FALSE(MUI_data::ready);
  MUI_data::Load();
  EXPECT_TRUE(MUI_data::ready);
  EXPECT_EQ(MUI_data::GetFloat(0), 1.0f);  // UI sounds audible on a fresh install
  EXPECT_EQ(MUI_data::GetFloat(8), 0.5f);
}

TEST_F(MUI_dataTest, SaveWritesTheStoredFormatAndSurvivesARestart) {
  MUI_data::Init();
  MUI_data::Set(1, false);
  MUI_data::SetFloat(0, 0.25f);
  MUI_data::Save();
  // Ten digits, a bar, then nine levels joined by x: switching B1 off makes the second digit 0.
  EXPECT_EQ(PlayerPrefs::GetString("MUI_data1"), "1011111111|0.25x1x1x1x1x1x1x1x0.5");
  RestartStore();
  // Clearing the slots in memory makes the values below come from the store.
  MUI_data::ResetForTests();
  MUI_data::Load();
  EXPECT_FALSE(MUI_data::Get(1));
  EXPECT_FLOAT_EQ(MUI_data::GetFloat(0), 0.25f);
}

TEST_F(MUI_dataTest, HighFrameRateDefaultFollowsTheDevice) {
  Device::UseProfile("phone");
  MUI_data::Init();
  EXPECT_FALSE(MUI_data::Get(9));
  // Platform caches its answers, so without this reset the next profile could be judged by the
  // phone's.
  Platform::ResetForTests();
  Device::UseProfile("pc");
  MUI_data::Init();
  EXPECT_TRUE(MUI_data::Get(9));
  Platform::ResetForTests();
  Device::UseProfile("chromeos");
  MUI_data::Init();
  EXPECT_TRUE(MUI_data::Get(9));
}
