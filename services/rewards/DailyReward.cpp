/*
 * Works out and pays a daily cash reward that grows with the days claimed in a row. Start takes
 * the date, reads the stored claim and puts the sum in cash and in the text; GetReward pays that
 * sum, so Start must have run. GetReward keeps to the date Start took, so the day shown, checked
 * and stored is the same even if midnight passes in between.
 */
#include "services/rewards/DailyReward.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/WallClock.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"

using namespace engine;

DailyReward::DailyReward() {
  DateTime today = WallClock::Now();
  year = today.Year();
  month = today.Month();
  day = today.Day();
}

// Reads the last claim: its date and the length of the run it ended.
void DailyReward::ReadRecord() {
  DateTime today = DateTime::FromCivil(year, month, day);
  row = 0;
  claimedToday = false;
  if (!PlayerPrefs::HasKey(lastMonthKey)) return;
  int lastM = PlayerPrefs::GetInt(lastMonthKey);
  int lastD = PlayerPrefs::GetInt(lastDayKey);
  int lastRow = std::max(0, PlayerPrefs::GetInt(rowKey));
  // A record without its year is from this year, or from last year if its day is
  // still to come.
  int lastY = PlayerPrefs::GetInt(lastYearKey, 0);
  // On 1/1 a stored 12/31 is taken as last year's, so the run goes on over New Year.
  if (lastY <= 0) lastY = (lastM > month || (lastM == month && lastD > day)) ? year - 1 : year;
  // Clamped only to build a date; the check below compares it with the stored numbers, so a day of
  // 0, made 1 here, is refused.
  DateTime last = DateTime::FromCivil(lastY, std::clamp(lastM, 1, 12), std::max(lastD, 1));
  if (lastM < 1 || lastM > 12 || last.Month() != lastM || last.Day() != lastD) {
    Log::Warning("DailyReward: the stored last claim " + std::to_string(lastM) + "/" +
                 std::to_string(lastD) + " is no date; a new run starts");
    return;
  }
  row = lastRow;
  claimedToday = last.DayNumber() == today.DayNumber();
  // Day numbers run on across month and year ends, so the last day of a month and the first of the
  // next are neighbours.
  bool consecutive = last.DayNumber() + 1 == today.DayNumber();
  if (!consecutive) row = 0;
}

void DailyReward::Start() {
  DateTime today = WallClock::Now();
  year = today.Year();
  month = today.Month();
  day = today.Day();
  ReadRecord();
  Log::Debug("day: " + std::to_string(day) + "  month: " + std::to_string(month));
  if (claimedToday) {
    if (GameObject* b = button.Get()) b->SetActive(false);
    return;
  }
  if (GameObject* b = button.Get()) b->SetActive(true);
  // The first claim of a run has row 0 and pays baseCash alone; the next day's adds one rowBonus.
  // The sum is kept in 64 bits and limited to int at the end.
  int64_t total = baseCash;
  std::string s = Trl::Get("tuDailyReward") + "  " + Format::Cash(baseCash);
  if (row > 0) {
    int64_t bonus = int64_t{row} * rowBonus;
    total += bonus;
    s += "\n\n" + Trl::Get("tuDailyRewardBonus") + "\n         " + std::to_string(row) +
         " x $500 = " + Format::Cash(bonus);
    // Inside the row check, so on June 1 only a run already under way gets this.
    if (month == 6 && day == 1) {
      int64_t special = int64_t{row} * specialRowBonus;
      total += special;
      s += "\n" + Trl::Get("tuDailyRewardSpecialBonus") + " " + Format::Cash(special);
    }
    s += "\n\n" + Trl::Get("tuDailyRewardTotal") + "  " + Format::Cash(total);
  }
  cash = Num::SaturateToInt(total);
  if (TextMesh* t = text.Get()) t->text = s;
}

void DailyReward::GetReward() {
  // One claim a day, however often the button is pressed.
  ReadRecord();
  if (claimedToday) {
    if (GameObject* b = button.Get()) b->SetActive(false);
    return;
  }
  PlayerPrefs::SetInt(lastYearKey, year);
  PlayerPrefs::SetInt(lastMonthKey, month);
  PlayerPrefs::SetInt(lastDayKey, day);
  // Widened before adding, so a full counter stays at its maximum instead of overflowing.
  PlayerPrefs::SetInt(rowKey, Num::SaturateToInt(int64_t{row} + 1));
  SaveWrapper::SetInt("Cash", Num::SaturateToInt(int64_t{SaveWrapper::GetInt("Cash")} + cash));
  SaveWrapper::Save();
  PlayerPrefs::Save();
  claimedToday = true;
  if (GameObject* b = button.Get()) b->SetActive(false);
}

void DailyReward::Describe(TypeBuilder<DailyReward>& t) {
  t.Field("text", &DailyReward::text)
      .Field("button", &DailyReward::button)
      .Message("GetReward", &DailyReward::GetReward);
}
