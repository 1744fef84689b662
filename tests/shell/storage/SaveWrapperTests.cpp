/*
 * Pins down how SaveWrapper keeps game values in its two modes. In direct mode the calls go
 * straight to PlayerPrefs; with Platform::steam set, values collect in one JSON record, which is
 * written as text under the "saveGame" preference. Tests that add the component see write-backs by
 * time, scene load and disabling, while those that only set the flag rely on an explicit Save. The
 * record is read at the first access, so a test puts its stored text and the flag in place before
 * it calls SaveWrapper.
 */
#include "shell/storage/SaveWrapper.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "tests/support/GameTest.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
class SaveWrapperTest : public gwtest::GameTest {
 protected:
  // Record mode with the component on an object, as a Steam build has it.
  void UseRecordMode() {
    Platform::steam = true;
    CreateGameObject("SaveWrapper")->AddComponent<SaveWrapper>();
    Frames(1);
  }
};
}  // namespace

TEST_F(SaveWrapperTest, DirectModePassesStraightToTheStoredPreferences) {
  EXPECT_FALSE(SaveWrapper::IsUseWrapper());
  SaveWrapper::SetInt("Cash", 5);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 5);
  int flushes = PlayerPrefs::flushCount();
  Frames(10);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes);  // writes never flush by themselves
  SaveWrapper::Save();
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  EXPECT_EQ(SaveWrapper::GetString("CloudSaveUserId"), "");
  EXPECT_EQ(SaveWrapper::GetInt("Mission5", -1), -1);
}

TEST_F(SaveWrapperTest, RecordModeWritesBackOnceAfterThreeSecondsOfGameTime) {
  UseRecordMode();
  int flushes = PlayerPrefs::flushCount();
  SaveWrapper::SetInt("Cash", 100);
  // 2.9 s falls short of the delay and 0.3 s more makes 3.2 s, so both checks keep clear of the
  // three-second mark itself.
  Seconds(2.9f);
  EXPECT_FALSE(PlayerPrefs::HasKey("saveGame"));
  Seconds(0.3f);
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Cash\":100}");
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  Seconds(5);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  SaveWrapper::Save();  // nothing changed: neither writes nor flushes
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
}

TEST_F(SaveWrapperTest, RecordModeWaitsAtTimeScaleZeroUntilASceneLoad) {
  UseRecordMode();
  Time::SetTimeScale(0);
  SaveWrapper::SetFloat("MPosX1000", 0.1f);
  // Far more than three seconds of frames, but game time stands still, so the delay does not run
  // out.
  Seconds(10);
  EXPECT_FALSE(PlayerPrefs::HasKey("saveGame"));
  SceneManager::LoadScene("start");  // the kept component writes after every scene load
  // 0.1f is not exactly 0.1 and would read 0.10000000149 as a double; the record must carry the
  // float's own short form.
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"MPosX1000\":0.1}");
}

TEST_F(SaveWrapperTest, MembersKeepFirstWriteOrderAndDeletesAreWritten) {
  UseRecordMode();
  SaveWrapper::SetInt("Cash", 1);
  SaveWrapper::SetString("SaveUID", "abc");
  SaveWrapper::SetInt("Upgrade3", 1);
  SaveWrapper::SetInt("Cash", 2);  // replaced in place
  SaveWrapper::DeleteKey("SaveUID");
  SaveWrapper::Save();
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Cash\":2,\"Upgrade3\":1}");
  SaveWrapper::DeleteKey("Absent");  // still marks the record changed
  // The flush count has to show this save, because the record's text is the same as before.
  int flushes = PlayerPrefs::flushCount();
  SaveWrapper::Save();
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
}

TEST_F(SaveWrapperTest, FirstAccessDeleteWorksOnTheStoredRecord) {
  PlayerPrefs::SetString("saveGame", "{\"Cash\":7,\"Upgrade1\":1}");
  Platform::steam = true;
  // This delete is the first access, so it must load the record before it removes anything, or
  // Cash would be lost on the next write.
  SaveWrapper::DeleteKey("Upgrade1");
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 7);
  SaveWrapper::Save();
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Cash\":7}");
}

TEST_F(SaveWrapperTest, DisablingTheComponentWritesPendingChanges) {
  UseRecordMode();
  SaveWrapper::SetInt("Shield", 2);
  // No frame runs after SetInt, so only the disabling can have written the record.
  GameObject::Find("SaveWrapper")->GetComponent<SaveWrapper>()->SetEnabled(false);
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Shield\":2}");
}

TEST_F(SaveWrapperTest, UnreadableRecordIsKeptAsideAndOtherKindsGiveDefaults) {
  PlayerPrefs::SetString("saveGame", "{\"Cash\": 12, broken");
  Platform::steam = true;
  EXPECT_EQ(SaveWrapper::GetInt("Cash", -1), -1);
  EXPECT_TRUE(Log::Contains("SaveWrapper: stored \"saveGame\" is not a JSON object"));
  EXPECT_EQ(PlayerPrefs::GetString("saveGame_unreadable"), "{\"Cash\": 12, broken");
  SaveWrapper::SetString("Cash", "lots");
  // A value of another kind is not converted: the number lookups return their defaults and the
  // text stays as it was.
  EXPECT_EQ(SaveWrapper::GetInt("Cash", 3), 3);
  EXPECT_FLOAT_EQ(SaveWrapper::GetFloat("Cash", 1.5f), 1.5f);
  EXPECT_EQ(SaveWrapper::GetString("Cash"), "lots");
}

TEST_F(SaveWrapperTest, EmptyRecordStartsEmptyAndTheFirstWriteBackCreatesIt) {
  PlayerPrefs::SetString("saveGame", "");
  Platform::steam = true;
  EXPECT_FALSE(SaveWrapper::HasKey("Cash"));
  SaveWrapper::SetInt("Cash", 0);
  SaveWrapper::Save();
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Cash\":0}");
}

TEST_F(SaveWrapperTest, RecordModeStoresTextsThatAreNotUtf8AsValidText) {
  Platform::steam = true;
  // A progress text from outside whose identity is the byte 0xFF, applied and written.
  EXPECT_TRUE(SaveLoad::ApplyLoadString("Cash&5&SaveUID&\xFF&CloudSaveUserId&a\xC3(&"));
  SaveWrapper::SetString("Note", "\xED\xA0\x80 \xF8");  // a surrogate and a bad lead byte
  SaveWrapper::Save();
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), "\xEF\xBF\xBD");
  // \xC3 announces a two-byte character that "(" cannot complete, so it alone is replaced and the
  // bracket stays.
  EXPECT_EQ(SaveWrapper::GetString("CloudSaveUserId"), "a\xEF\xBF\xBD(");
  // The three surrogate bytes are replaced one by one; with \xF8 after the blank that makes four
  // replacement characters.
  EXPECT_EQ(SaveWrapper::GetString("Note"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD");
  // The written record reads back whole in a new run.
  SaveWrapper::ResetForTests();
  // The wrapper's memory is already dropped; with the store reopened too, the reads can only come
  // from what Save flushed.
  RestartStore();
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 5);
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), "\xEF\xBF\xBD");
}

TEST_F(SaveWrapperTest, AStoredRecordWithInvalidBytesKeepsItsMembers) {
  PlayerPrefs::SetString("saveGame", "{\"Cash\":7,\"SaveUID\":\"12\xFF\"}");
  Platform::steam = true;
  // A bad byte inside a string is repaired and does not make the whole record unreadable.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 7);
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), "12\xEF\xBF\xBD");
}

TEST_F(SaveWrapperTest, ADeeplyNestedRecordIsRefusedAndEachUnreadableOneIsKept) {
  // The brackets balance, so the depth is the only reason to refuse this text.
  const std::string deep = "{\"Cash\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  PlayerPrefs::SetString("saveGame", deep);
  Platform::steam = true;
  SaveWrapper::SetInt("Cash", 3);  // the first access reads the record
  SaveWrapper::Save();
  EXPECT_TRUE(
      Log::Contains("SaveWrapper: stored \"saveGame\" nests deeper than 64 levels; kept "
                    "as \"saveGame_unreadable\", starting with an empty store"));
  EXPECT_TRUE(PlayerPrefs::GetString("saveGame_unreadable") == deep);
  EXPECT_EQ(PlayerPrefs::GetString("saveGame"), "{\"Cash\":3}");
  // A second unreadable record in a later run is kept beside the first.
  PlayerPrefs::SetString("saveGame", "[1,2");
  SaveWrapper::ResetForTests();
  EXPECT_FALSE(SaveWrapper::HasKey("Cash"));
  // The first name is taken, so a number is added instead of overwriting the older text.
  EXPECT_EQ(PlayerPrefs::GetString("saveGame_unreadable2"), "[1,2");
  EXPECT_TRUE(PlayerPrefs::GetString("saveGame_unreadable") == deep);
}
