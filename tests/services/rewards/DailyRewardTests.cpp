#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "engine/io/PlayerPrefs.h"
#include "services/ServicesTypes.h"
#include "services/rewards/DailyReward.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {
class DailyRewardTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterServicesTypes();
  }
  // Opens the rewards screen on the given day and claims when the button is there.
  // Returns what was paid (0 when the button was hidden).
  int ClaimOn(int y, int m, int d) {
    WallClock::UseFake(DateTime::FromCivil(y, m, d, 18, 30));
    GameObject* g = CreateGameObject("Daily");
    GameObject* button = CreateGameObject("DailyButton");
    auto* reward = g->AddComponent<DailyReward>();
    reward->text = g->AddComponent<TextMesh>();
    reward->button = button;
    Frames(1);
    lastText = reward->text->text;
    int paid = 0;
    if (button->activeSelf()) {
      int before = SaveWrapper::GetInt("Cash");
      g->SendMessage("GetReward");
      paid = SaveWrapper::GetInt("Cash") - before;
      EXPECT_FALSE(button->activeSelf());
      g->SendMessage("GetReward");  // a second press pays nothing
      EXPECT_EQ(SaveWrapper::GetInt("Cash") - before, paid);
    }
    DestroyImmediate(g);
    DestroyImmediate(button);
    RestartStore();  // each visit reads what the last one flushed
    return paid;
  }
  static int Row() { return PlayerPrefs::GetInt("LastPlayedRow"); }
  std::string lastText;
};
}  // namespace

TEST_F(DailyRewardTest, AnUnbrokenRunOfDaysPaysFiveHundredMoreEachDay) {
  EXPECT_EQ(ClaimOn(2024, 3, 3), 3000);
  EXPECT_EQ(lastText, Trl::Get("tuDailyReward") + "  $3,000");
  EXPECT_EQ(Row(), 1);
  EXPECT_EQ(ClaimOn(2024, 3, 3), 0);  // claimed today
  EXPECT_EQ(ClaimOn(2024, 3, 4), 3500);
  EXPECT_EQ(lastText, Trl::Get("tuDailyReward") + "  $3,000\n\n" + Trl::Get("tuDailyRewardBonus") +
                          "\n         1 x $500 = $500\n\n" + Trl::Get("tuDailyRewardTotal") +
                          "  $3,500");
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(ClaimOn(2024, 3, 6), 3000);  // a day missed: a new run
  EXPECT_EQ(Row(), 1);
  int total = 3000;
  for (int d = 7; d <= 12; ++d) total += ClaimOn(2024, 3, d);
  EXPECT_EQ(total, 3000 + 6 * 3000 + 500 * (1 + 2 + 3 + 4 + 5 + 6));
  EXPECT_EQ(Row(), 7);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 3000 + 3500 + total);
}

TEST_F(DailyRewardTest, OnlyTheNextCalendarDayContinuesTheRun) {
  struct Case {
    int last[3];
    int today[3];
    int paid;
  } cases[] = {
      {{2024, 1, 31}, {2024, 2, 1}, 3500},   // across a month end
      {{2023, 12, 31}, {2024, 1, 1}, 3500},  // across a year end
      {{2024, 2, 28}, {2024, 2, 29}, 3500},  // a leap day
      {{2024, 2, 29}, {2024, 3, 1}, 3500},
      {{2024, 1, 15}, {2024, 2, 1}, 3000},  // the first of a month is no special case
      {{2023, 3, 5}, {2024, 3, 5}, 3000},   // the same date a year later is a new day
      {{2024, 3, 9}, {2024, 3, 5}, 3000},   // a clock set back
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    ClaimOn(c.last[0], c.last[1], c.last[2]);
    EXPECT_EQ(ClaimOn(c.today[0], c.today[1], c.today[2]), c.paid)
        << c.last[0] << "-" << c.last[1] << "-" << c.last[2] << " then " << c.today[1] << "-"
        << c.today[2];
  }
}

TEST_F(DailyRewardTest, OldRecordsWithoutAYearAndDamagedRecords) {
  // Written by an earlier version: month and day only.
  PlayerPrefs::SetInt("LastPlayedM", 3);
  PlayerPrefs::SetInt("LastPlayedD", 4);
  PlayerPrefs::SetInt("LastPlayedRow", 2);
  EXPECT_EQ(ClaimOn(2024, 3, 5), 4000);
  EXPECT_EQ(Row(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("LastPlayedY"), 2024);
  // 31 December read on 1 January: last year's.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("LastPlayedM", 12);
  PlayerPrefs::SetInt("LastPlayedD", 31);
  PlayerPrefs::SetInt("LastPlayedRow", 1);
  EXPECT_EQ(ClaimOn(2025, 1, 1), 3500);
  // No such date, or a run that cannot be: a plain first claim.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("LastPlayedM", 2);
  PlayerPrefs::SetInt("LastPlayedD", 31);
  PlayerPrefs::SetInt("LastPlayedRow", 5);
  EXPECT_EQ(ClaimOn(2024, 3, 1), 3000);
  EXPECT_EQ(Row(), 1);
  PlayerPrefs::SetInt("LastPlayedRow", 2000000000);
  ClaimOn(2024, 3, 2);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 2147483647);  // saturated, never negative
}

TEST_F(DailyRewardTest, TheFirstOfJuneShowsAndPaysItsSpecialBonus) {
  ClaimOn(2024, 5, 30);
  ClaimOn(2024, 5, 31);
  EXPECT_EQ(ClaimOn(2024, 6, 1), 3000 + 2 * 500 + 2 * 2500);
  EXPECT_NE(lastText.find("\nSpecial Bonus: $5,000"), std::string::npos) << lastText;
  EXPECT_NE(lastText.find(Trl::Get("tuDailyRewardTotal") + "  $9,000"), std::string::npos);
}
