#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

// The daily cash reward: $3,000, plus $500 for every day of an unbroken run of daily
// claims before today. One claim per calendar day.
class DailyReward : public engine::Component {
 public:
  static constexpr int baseCash = 3000;
  static constexpr int rowBonus = 500;          // per earlier day of the run
  static constexpr int specialRowBonus = 2500;  // per earlier day, on 1 June
  static constexpr const char* lastYearKey = "LastPlayedY";
  static constexpr const char* lastMonthKey = "LastPlayedM";
  static constexpr const char* lastDayKey = "LastPlayedD";
  static constexpr const char* rowKey = "LastPlayedRow";

  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::GameObject> button;
  int year = 0;
  int month = 0;
  int day = 0;
  int cash = baseCash;
  int row = 0;  // days of the run before today
  bool claimedToday = false;

  DailyReward();
  void GetReward();

  void Start() override;
  static void Describe(engine::TypeBuilder<DailyReward>& t);

 private:
  void ReadRecord();
};
