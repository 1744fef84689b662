/*
 * Checks how Platform turns device queries into answers, by choosing a Device profile and then
 * looking at the answer, the captured log and the query count. The count shows whether an answer
 * came from Platform's static cache or from a new query. ResetForTests drops the cached answers
 * where a test has to start over within itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Platform.h"
#include "toolkit/ToolkitTypes.h"

using namespace engine;

namespace {
class PlatformTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterToolkitTypes();
  }
  // Keeps the log's order, so a test can compare it whole and catch a repeated line.
  std::vector<std::string> Lines() {
    std::vector<std::string> r;
    for (const auto& l : Log::Captured()) r.push_back(l.text);
    return r;
  }
};
}  // namespace

TEST_F(PlatformTest, PlayGamesOnPcIsAskedOnceWithItsLogLines) {
  EXPECT_TRUE(Platform::google_4_PC());
  // This second call has to come from the cache: one query, one set of log lines.
  EXPECT_TRUE(Platform::google_4_PC());
  EXPECT_EQ(Device::queryCount(), 1);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Platform: obtaining feature.HPE_EXPERIENCE start",
                                      "Platform: obtaining feature.HPE_EXPERIENCE end = True",
                                      "google_4_PC_ret=True"}));
  // On Play Games on PC the keyboard needs no configuration query.
  EXPECT_TRUE(Platform::keyboardAvailable());
  EXPECT_EQ(Device::queryCount(), 1);
}

TEST_F(PlatformTest, ChromeOsKeyboardAndFoldedStateRefreshAfterThreeSeconds) {
  Device::UseProfile("chromeos");
  EXPECT_FALSE(Platform::google_4_PC());
  EXPECT_TRUE(Platform::google_ChromeOS());
  EXPECT_TRUE(Platform::keyboardAvailable());
  EXPECT_TRUE(Log::Contains("Platform: obtaining keyboard=2"));
  EXPECT_TRUE(Log::Contains("Platform: keyboard_ret=True"));
  int asked = Device::queryCount();
  EXPECT_FALSE(Platform::ChromeOS_keyboard_folded());
  EXPECT_EQ(Device::queryCount(), asked + 1);
  Device::mutableProfile().hardKeyboardHidden = 2;  // the keyboard is folded away
  Seconds(2.9f);
  EXPECT_FALSE(Platform::ChromeOS_keyboard_folded());  // still the cached answer
  EXPECT_EQ(Device::queryCount(), asked + 1);
  // 2.9 + 0.2 = 3.1 seconds since the first answer, past the three-second limit, so a new query
  // sees the folded keyboard.
  Seconds(0.2f);
  EXPECT_TRUE(Platform::ChromeOS_keyboard_folded());
  EXPECT_EQ(Device::queryCount(), asked + 2);
  EXPECT_TRUE(Log::Contains("Platform: obtaining hardKeyboardHidden=2"));
  EXPECT_TRUE(Log::Contains("Platform: keyboard_folded_ret=True"));
}

TEST_F(PlatformTest, FailedQueriesLogTheirErrorAndAnswerFalse) {
  Device::UseProfile("chromeos");
  Device::mutableProfile().queryFailure = "bridge down";
  EXPECT_FALSE(Platform::google_ChromeOS());
  EXPECT_TRUE(Log::Contains("get google_ChromeOS exception bridge down"));
  EXPECT_TRUE(Log::Contains("google_ChromeOS_ret=False"));
  EXPECT_FALSE(Platform::keyboardAvailable());
  EXPECT_FALSE(Platform::GetAndroidVersion().has_value());
  Device::mutableProfile().queryFailure.clear();
  EXPECT_EQ(Platform::GetAndroidVersion(), 30);  // a failure caches nothing
}

TEST_F(PlatformTest, PhoneAndNonGoogleBuildsAnswerWithoutAsking) {
  Device::UseProfile("phone");
  EXPECT_FALSE(Platform::google_4_PC());
  EXPECT_FALSE(Platform::keyboardAvailable());
  EXPECT_FALSE(Platform::ChromeOS_keyboard_folded());
  EXPECT_FALSE(Platform::mouseAvailable());
  // A cached answer would also give a count of zero, so the cache is dropped before the count is
  // reset.
  Platform::ResetForTests();
  Platform::google = false;
  Device::ResetQueryCount();
  EXPECT_FALSE(Platform::google_4_PC());
  EXPECT_EQ(Device::queryCount(), 0);
  Platform::ResetForTests();
}

TEST_F(PlatformTest, DevModeFileIsReadOnceWithItsExactContents) {
  Platform::CheckDevMode();
  EXPECT_FALSE(Platform::dev_mode);
  const std::string contents = "Ads_test=1\nGamesPromoVer=9\nzażółć=1\n";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the next check.
  std::ofstream(dataDir + "/dev_mode") << contents;
  Platform::CheckDevMode();  // a file created later in the run is not seen
  EXPECT_FALSE(Platform::dev_mode);
  Platform::ResetForTests();
  Platform::CheckDevMode();
  EXPECT_TRUE(Platform::dev_mode);
  EXPECT_EQ(Platform::dev_mode_contents, contents);
  // The length counts characters, not UTF-8 bytes: 11 + 16 + 9 = 36, while the four two-byte
  // letters in the last line make it 40 bytes.
  EXPECT_TRUE(Log::Contains("#CheckDevMode dev_mode on, dev_mode_contents.Length=36"));
}
