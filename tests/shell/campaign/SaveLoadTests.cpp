/*
 * Checks the text form of a player's progress from both ends: built from the store by
 * CreateSaveString, and written back to it by ApplyLoadString. The text is a row of pieces parted
 * by "&", where a plain key is followed by one value and the "Upg" and "Mis" lists run until
 * "End". The tests put keys into SaveWrapper, call SaveLoad, then compare the text, the stored
 * keys, the captured log and the number of flushes. Building the text can itself write to the
 * store, since a missing identity or account is filled in then, so flush counts are taken before
 * the call under test.
 */
#include "shell/campaign/SaveLoad.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/support/GameTest.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// KnownStore and knownText belong together: the second is the exact text the first must give, so a
// change to one needs the same change to the other. Shield, AnyUnit, OtherSaveChanges and
// CloudSaveUserId are not stored there and so appear in the text as 0.
class SaveLoadTest : public gwtest::GameTest {
 protected:
  // Cash 1500, upgrades 1 and 10, mission 0 of mode 0 won with 820 at best wave 7.
  static void KnownStore() {
    SaveWrapper::SetInt("Cash", 1500);
    SaveWrapper::SetInt("Upgrade1", 1);
    SaveWrapper::SetInt("Upgrade10", 1);
    SaveWrapper::SetInt("Mission0", 820);
    SaveWrapper::SetInt("WaveMax0", 7);
    // The identity has to be stored here. Without it CreateSaveString would make up a new one, and
    // neither the exact text nor the unchanged flush count could be expected.
    SaveWrapper::SetString("SaveUID", "1234567");
  }
  static constexpr const char* knownText =
      "Cash&1500&Upg&1&10&End&Mis&0&820&7&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&"
      "CloudSaveUserId&0&SaveUID&1234567&";
};
}  // namespace

TEST_F(SaveLoadTest, ExactTextOfAKnownStore) {
  KnownStore();
  int flushes = PlayerPrefs::flushCount();
  EXPECT_EQ(SaveLoad::CreateSaveString(), knownText);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes);  // nothing new to store
  EXPECT_FALSE(SaveWrapper::HasKey("CloudSaveUserId"));

  // Missions in index order and, within one, modes 0 to 4; a missing best wave is 0;
  // ids from 500 on and the unfinished-run keys stay out.
  SaveWrapper::SetInt("Mission1", 300);
  // A mission key is mode x 1000 + index, so 1000 is mission 0 of mode 1 and 4047 is mission 47 of
  // mode 4. Sorted by index first, 1000 therefore comes before 1 in the expected text: 0, 1000, 1,
  // 4047.
  SaveWrapper::SetInt("Mission1000", 50);
  SaveWrapper::SetInt("WaveMax1000", 21);
  // A negative score is carried as it stands. No WaveMax4047 is stored, so the triple reads 4047,
  // -5, 0.
  SaveWrapper::SetInt("Mission4047", -5);
  // 499 and 500 sit on either side of the limit: the first is the last id in the list, the second
  // is left out.
  SaveWrapper::SetInt("Upgrade499", 1);
  SaveWrapper::SetInt("Upgrade500", 1);
  SaveWrapper::SetInt("SaveMission0", 1);
  SaveWrapper::SetInt("Wave0", 3);
  SaveWrapper::SetInt("Shield", 3);
  SaveWrapper::SetInt("AnyUnit", 2);
  SaveWrapper::SetInt("OtherSaveChanges", 4);
  SaveWrapper::SetString("CloudSaveUserId", "77");
  EXPECT_EQ(SaveLoad::CreateSaveString(),
            "Cash&1500&Upg&1&10&499&End&Mis&0&820&7&1000&50&21&1&300&0&4047&-5&0&End&"
            "Shield&3&AnyUnit&2&OtherSaveChanges&4&CloudSaveUserId&77&SaveUID&1234567&");
}

TEST_F(SaveLoadTest, AFreshProgressGetsAnIdentityOnce) {
  int flushes = PlayerPrefs::flushCount();
  std::string text = SaveLoad::CreateSaveString();
  const std::string head =
      "Cash&0&Upg&End&Mis&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&CloudSaveUserId&0&SaveUID&";
  // These two checks stop the test on failure, because the cut below relies on them: the text must
  // start with the whole head and close with "&".
  ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
  ASSERT_EQ(text.back(), '&');
  // What follows the head is the identity and the closing "&", so one character is taken off the
  // length.
  std::string uid = text.substr(head.size(), text.size() - head.size() - 1);
  auto n = Num::ParseLong(uid);
  ASSERT_TRUE(n.has_value()) << uid;
  EXPECT_GE(*n, 1);
  EXPECT_LE(*n, 30000001);  // (below 1 + 59/60 + 0.999) x 10^7 + 1
  // The identity in the text and the one in the store have to be the same, or the next call would
  // describe a different progress.
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), uid);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);

  EXPECT_EQ(SaveLoad::CreateSaveString(), text);
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);  // only the first call saves
  // Reading the identity after the restart shows that it was saved by that one flush and not just
  // held in memory.
  RestartStore();
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), uid);
}

TEST_F(SaveLoadTest, TheLoggedInAccountClaimsAProgressOfNoAccount) {
  KnownStore();
  // The id is chosen above 2147483647, the top of a signed 32-bit number, so a signed conversion
  // anywhere on the way to the text or the store would show up.
  SaveLoad::loggedAccountId = [] { return uint32_t{4000000000u}; };
  int flushes = PlayerPrefs::flushCount();
  std::string text = SaveLoad::CreateSaveString();
  EXPECT_NE(text.find("&CloudSaveUserId&4000000000&SaveUID&1234567&"), std::string::npos);
  EXPECT_EQ(SaveWrapper::GetString("CloudSaveUserId"), "4000000000");
  // The claim is written to the store and flushed within the same call that builds the text, with
  // a single flush.
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  EXPECT_EQ(SaveLoad::GetSaveCloudUserId(), 4000000000u);

  // Once tied, another login does not take it over.
  SaveLoad::loggedAccountId = [] { return uint32_t{5}; };
  // Account 5 is logged in now, yet the text still equals the earlier one with 4000000000 in it: a
  // stored account wins over the login.
  EXPECT_EQ(SaveLoad::CreateSaveString(), text);
}

TEST_F(SaveLoadTest, RoundTripThroughTheStoreFile) {
  KnownStore();
  SaveWrapper::SetInt("Mission1045", 9000);
  SaveWrapper::SetInt("WaveMax1045", 44);
  SaveWrapper::SetInt("Shield", 7);
  SaveWrapper::SetInt("OtherSaveChanges", 2);
  SaveWrapper::SetString("CloudSaveUserId", "31");
  // The text has to be taken before DeleteSave, which removes the keys it is built from.
  const std::string text = SaveLoad::CreateSaveString();

  SaveLoad::DeleteSave();
  EXPECT_FALSE(SaveWrapper::HasKey("Cash"));
  EXPECT_FALSE(SaveWrapper::HasKey("SaveUID"));
  EXPECT_TRUE(SaveLoad::ApplyLoadString(text));
  // With the restart between applying and comparing, the equality also covers what was saved, not
  // only the values in memory.
  RestartStore();
  EXPECT_EQ(SaveLoad::CreateSaveString(), text);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax1045"), 44);
}

TEST_F(SaveLoadTest, RoundTripInRecordMode) {
  // With this flag on, the values are kept together in one record, stored as text under the single
  // key "saveGame". The same calls must give the same progress text as with separate keys.
  Platform::steam = true;
  KnownStore();
  const std::string text = SaveLoad::CreateSaveString();
  SaveLoad::DeleteSave();
  // The deletion has to leave an empty record, so that whatever is found afterwards came from the
  // applied text.
  EXPECT_EQ(SaveWrapper::RecordText(), "{}");
  EXPECT_TRUE(SaveLoad::ApplyLoadString(text));
  EXPECT_EQ(SaveLoad::CreateSaveString(), knownText);
  EXPECT_NE(PlayerPrefs::GetString("saveGame").find("\"Upgrade10\":1"), std::string::npos);
}

TEST_F(SaveLoadTest, ApplyingReplacesWhatTheTextCovers) {
  SaveWrapper::SetInt("Upgrade3", 1);      // owned locally, absent from the text
  SaveWrapper::SetInt("Upgrade600", 1);    // outside the carried ids: kept
  SaveWrapper::SetInt("Mission5", 100);    // removed
  SaveWrapper::SetInt("SaveMission5", 1);  // the unfinished run is not part of the text
  SaveWrapper::SetInt("Shield", 9);        // the text has none: kept
  SaveWrapper::SetInt("AnyUnit", 4);
  SaveWrapper::SetString("CloudSaveUserId", "12");
  int flushes = PlayerPrefs::flushCount();
  // The spaces around 250 are accepted. "Unknown" is passed over as a single piece, so the
  // "SaveUID" right after it is still read as a key and not taken for a value. Shield,
  // OtherSaveChanges and CloudSaveUserId are missing on purpose.
  EXPECT_TRUE(
      SaveLoad::ApplyLoadString("Cash& 250 &Upg&7&512&End&Mis&1001&40&15&End&AnyUnit&1&"
                                "Unknown&SaveUID&99&"));
  // The whole text is applied with one flush, not one for each key.
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 250);
  EXPECT_FALSE(SaveWrapper::HasKey("Upgrade3"));
  EXPECT_TRUE(SaveWrapper::HasKey("Upgrade600"));
  EXPECT_EQ(SaveWrapper::GetInt("Upgrade7"), 1);
  EXPECT_EQ(SaveWrapper::GetInt("Upgrade512"), 1);  // stored all the same
  EXPECT_FALSE(SaveWrapper::HasKey("Mission5"));
  EXPECT_TRUE(SaveWrapper::HasKey("SaveMission5"));
  EXPECT_EQ(SaveWrapper::GetInt("Mission1001"), 40);
  EXPECT_EQ(SaveWrapper::GetInt("WaveMax1001"), 15);
  EXPECT_EQ(SaveWrapper::GetInt("Shield"), 9);
  EXPECT_EQ(SaveWrapper::GetInt("AnyUnit"), 1);
  // Unlike Shield, which keeps its local 9 when the text has none, an account missing from the
  // text is removed. The replaced progress is therefore not left tied to account 12.
  EXPECT_FALSE(SaveWrapper::HasKey("CloudSaveUserId"));
  EXPECT_EQ(SaveWrapper::GetString("SaveUID"), "99");
}

TEST_F(SaveLoadTest, MalformedTextsChangeNothing) {
  KnownStore();
  SaveWrapper::SetInt("Shield", 2);
  // Taken once KnownStore has set an identity, so building this text changes nothing and it can
  // serve as the measure for each case below.
  const std::string before = SaveLoad::CreateSaveString();
  // Pieces are counted from 0: in "Cash&5&Upg&7&x&End&" the "x" is piece 4. A bad number is named
  // by its own place, a broken list by the place of its key. From the fourth case on a valid
  // "Cash&5" comes first, so applying piece by piece would leave 5 in the bank and fail the
  // comparison.
  struct Case {
    const char* text;
    const char* logLine;
  } cases[] = {
      {"Cash&abc&Upg&End&", "piece 1 \"abc\" is not a number"},
      {"Cash&99999999999&", "piece 1 \"99999999999\" is not a number"},
      {"Cash&&Upg&End&", "piece 1 \"\" is not a number"},
      {"Cash&5&Upg&7&", "piece 2 \"Upg\" list has no \"End\""},
      {"Cash&5&Upg&7&x&End&", "piece 4 \"x\" is not a number"},
      {"Cash&5&Mis&0&820&End&", "piece 2 \"Mis\" list is not made of triples"},
      {"Cash&5&Mis&0&820&7&1&End&", "piece 2 \"Mis\" list is not made of triples"},
      {"Cash&5&Mis&0&820&7&", "piece 2 \"Mis\" list has no \"End\""},
      {"Cash&5&Mis&0&8.5&7&End&", "piece 4 \"8.5\" is not a number"},
      // A last key without its value.
      {"Cash&5&Shield", "piece 2 \"Shield\" no value follows"},
      {"Cash&5&SaveUID&", "piece 2 \"SaveUID\" no value follows"},
      {"Cash&5&Upg&End&OtherSaveChanges&", "piece 4 \"OtherSaveChanges\" no value follows"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a log line left by an earlier case cannot satisfy a later one.
    Log::ClearCaptured();
    EXPECT_FALSE(SaveLoad::ApplyLoadString(c.text)) << c.text;
    EXPECT_TRUE(Log::Contains(std::string("SaveLoad: malformed progress text, nothing applied: ") +
                              c.logLine))
        << c.text;
    EXPECT_EQ(SaveLoad::CreateSaveString(), before) << c.text;
  }
}

TEST_F(SaveLoadTest, CountSaveDataFigures) {
  // Five mode-0 missions won 15 waves past their base count: 3 stars each.
  std::string text = "Cash&700&Upg&1&2&3&End&Mis&";
  // The waves are taken from mWaves and not written as numbers, so the case still means 15 past
  // the base when the table changes.
  for (int i = 0; i < 5; ++i)
    text += std::to_string(i) + "&100&" + std::to_string(MissionManager::mWaves[i] + 15) + "&";
  text += "End&Shield&4&AnyUnit&5&OtherSaveChanges&6&CloudSaveUserId&8&SaveUID&77&";
  std::vector<int> ints(6, 0);
  std::vector<std::string> texts(2);
  SaveLoad::CountSaveData(text, ints, texts);
  // The slots are, in order, cash 700, 3 upgrades, 5 missions, 5 x 3 = 15 stars, 5 x 100 = 500
  // score and 6 for "OtherSaveChanges". Shield and AnyUnit are read past and have no slot.
  EXPECT_EQ(ints, (std::vector<int>{700, 3, 5, 15, 500, 6}));
  EXPECT_EQ(texts, (std::vector<std::string>{"8", "77"}));

  // Five slots: "OtherSaveChanges" is not written.
  std::vector<int> five(5, 0);
  SaveLoad::CountSaveData(text, five, texts);
  EXPECT_EQ(five, (std::vector<int>{700, 3, 5, 15, 500}));
}

TEST_F(SaveLoadTest, CountSaveDataGuardsAgainstForeignTexts) {
  std::vector<int> ints(6, 0);
  std::vector<std::string> texts(2);
  // Keys of no known mission earn no stars; scores sum without overflowing.
  SaveLoad::CountSaveData(
      "Mis&48&1&1000&5000&1&1000&-3&1&1000&0&2147483647&30&1&2147483647&30&End&", ints, texts);
  // All five triples count as missions, but 48, 5000 and -3 earn nothing, so the 6 stars are 3
  // each for missions 0 and 1. The scores add up to 3 + 2 x 2147483647, which is held at INT_MAX.
  EXPECT_EQ(ints, (std::vector<int>{0, 0, 5, 6, INT_MAX, 0}));

  // Stops at the first bad piece, keeping what came before.
  std::fill(ints.begin(), ints.end(), 0);
  SaveLoad::CountSaveData("Cash&9&Upg&4&5&oops&6&End&OtherSaveChanges&3&", ints, texts);
  // Cash and the upgrades 4 and 5 were read before piece 5 failed, hence 9 and 2;
  // "OtherSaveChanges" is never reached. ApplyLoadString differs here: it drops the whole text on
  // one bad piece.
  EXPECT_EQ(ints, (std::vector<int>{9, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(Log::Contains("piece 5 \"oops\" is not a number"));

  // A last key without a value reads nothing past the text.
  std::fill(ints.begin(), ints.end(), 0);
  SaveLoad::CountSaveData("Cash&9&SaveUID", ints, texts);
  EXPECT_EQ(ints[0], 9);
  EXPECT_EQ(texts[1], "");  // the key without a value writes nothing
}

TEST_F(SaveLoadTest, StoredAccountIdMustBeAnUnsigned32BitNumber) {
  // With no key stored the answer is 0, the same as for text that is no valid id, so callers
  // cannot tell the two apart.
  EXPECT_EQ(SaveLoad::GetSaveCloudUserId(), 0u);
  struct Case {
    const char* stored;
    uint32_t id;
  } cases[] = {{"4294967295", 4294967295u},
               {"4294967296", 0},
               {"-1", 0},
               {"abc", 0},
               {"", 0},
               {" 42 ", 42},
               {"0", 0}};
  // 4294967295 is the largest 32-bit value and is accepted; one more, a minus sign, letters and
  // empty text all give 0, while spaces around a number are ignored.
  for (const Case& c : cases) {
    SaveWrapper::SetString("CloudSaveUserId", c.stored);
    EXPECT_EQ(SaveLoad::GetSaveCloudUserId(), c.id) << c.stored;
  }
}

TEST_F(SaveLoadTest, DeleteSaveRemovesTheProgressOnly) {
  KnownStore();
  SaveWrapper::SetInt("Mission4047", 1);
  SaveWrapper::SetInt("Shield", 1);
  SaveWrapper::SetInt("AnyUnit", 1);
  SaveWrapper::SetInt("OtherSaveChanges", 1);
  SaveWrapper::SetString("CloudSaveUserId", "3");
  // An id outside the range the progress text carries, so the deletion has to leave it alone, just
  // as ApplyLoadString does.
  SaveWrapper::SetInt("Upgrade600", 1);
  int flushes = PlayerPrefs::flushCount();
  SaveLoad::DeleteSave();
  EXPECT_EQ(PlayerPrefs::flushCount(), flushes + 1);
  // WaveMax0 is in the list because a mission's best wave must go with its score; left behind, it
  // would turn up again beside a new score.
  for (const char* key : {"Cash", "Upgrade1", "Upgrade10", "Mission0", "WaveMax0", "Mission4047",
                          "Shield", "AnyUnit", "OtherSaveChanges", "CloudSaveUserId", "SaveUID"})
    EXPECT_FALSE(SaveWrapper::HasKey(key)) << key;
  EXPECT_TRUE(SaveWrapper::HasKey("Upgrade600"));
}
