/*
 * Checks that a value saved through the encrypted preferences is not readable as plain text in the
 * underlying store, can be read again after a restart, and counts as absent once its stored text
 * is edited or placed under another key.
 */
#include <gtest/gtest.h>

#include "engine/io/EncryptedPrefs.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"
#include "tests/support/TestWorld.h"

using namespace engine;

using EncryptedPrefsTest = gwtest::WorldTest;

TEST_F(EncryptedPrefsTest, ValuesAreSealedAtRestAndReadBackInTheNextRun) {
  EXPECT_FALSE(EncryptedPrefs::HasKey("RewardedVideoLastTime"));
  EncryptedPrefs::SetString("RewardedVideoLastTime", "2024-03-05T12:00:00");
  EncryptedPrefs::Save();
  std::string atRest = PlayerPrefs::GetString(EncryptedPrefs::StoredKey("RewardedVideoLastTime"));
  EXPECT_EQ(atRest.find("2024"), std::string::npos) << atRest;
  RestartStore();
  SecretStore::ResetState();
  EXPECT_TRUE(EncryptedPrefs::HasKey("RewardedVideoLastTime"));
  EXPECT_EQ(EncryptedPrefs::GetString("RewardedVideoLastTime"), "2024-03-05T12:00:00");

  // Edited by hand, or moved under another key: absent.
  PlayerPrefs::SetString(EncryptedPrefs::StoredKey("RewardedVideoLastTime"), "2031-01-01T00:00:00");
  EXPECT_FALSE(EncryptedPrefs::HasKey("RewardedVideoLastTime"));
  EXPECT_EQ(EncryptedPrefs::GetString("RewardedVideoLastTime", "none"), "none");
  // The text was sealed for a different key, so finding it unreadable here shows that a sealed
  // value is tied to its key.
  PlayerPrefs::SetString(EncryptedPrefs::StoredKey("DoubleRewardedVideoLastTime"), atRest);
  EXPECT_FALSE(EncryptedPrefs::HasKey("DoubleRewardedVideoLastTime"));
  EncryptedPrefs::DeleteKey("DoubleRewardedVideoLastTime");
  // Deleting removes the stored entry even though HasKey already reported the value as absent.
  EXPECT_FALSE(PlayerPrefs::HasKey(EncryptedPrefs::StoredKey("DoubleRewardedVideoLastTime")));
}
