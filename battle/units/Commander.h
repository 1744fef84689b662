#pragma once
#include <array>

#include "engine/core/Component.h"

// Force-wide bonuses of the commander units, by kind.
enum class CommanderType {
  none = 0,
  addRank = 1,
  addExplosives = 2,
  addElectric = 3,
  medic = 4,
  num = 5
};

// Counts the living units of each commander kind (index 0 counts every other unit). The
// battle scene's component zeroes the counts when it wakes, before any unit is set up.
class Commander : public engine::Component {
 public:
  static inline std::array<int, static_cast<int>(CommanderType::num)> count{};

  static void Add(CommanderType kind);
  static void Remove(CommanderType kind);
  static int AddRank();         // 1 while a rank commander lives
  static float ExplMul();       // 2 while an explosives commander lives
  static float ElectricMul();   // 2 while an electric commander lives
  static float HealPriceMul();  // 0.5 while a medic commander lives
  static bool Medic();

  static void ResetCounts() { count = {}; }

  void Awake() override { ResetCounts(); }

 private:
  static bool Lives(CommanderType kind);
};
