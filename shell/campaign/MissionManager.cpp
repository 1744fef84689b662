/*
 * Computes the campaign's numbers from the fixed mission tables, the static mode, mission and
 * wave, and the game store. The battle formulas read the current statics, so mode and mission must
 * be set before they are called. The progress totals take a mode as argument and look up one store
 * key per mission. Table reads go through a range check first, and sums that could pass the int
 * range are capped.
 */
#include "shell/campaign/MissionManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

using engine::Num::SaturateToInt;

int MissionManager::GetMissionsNum(int dif) { return dif == 2 || dif == 4 ? 37 : 48; }

bool MissionManager::IsChallenge(int i) {
  const auto& c = MissionTables::challenge;
  return std::find(c.begin(), c.end(), i) != c.end();
}

// The index check must come first because the table is read directly below. Mode 3 raises short
// missions to 20 waves: 12 becomes 20, while 30 stays 30.
int MissionManager::MaxWavesIn(int mode, int i) {
  if (!IsMissionIndex(i)) return 0;
  if (mode == 2) return 20;
  if (mode == 3) return std::max(mWaves[static_cast<size_t>(i)], 20);
  return mWaves[static_cast<size_t>(i)];
}

int MissionManager::MaxWaves(int i) { return MaxWavesIn(difficulty, i); }

// The wave counter holds completed waves, so with 30 waves this turns true at 29.
bool MissionManager::LastWave() { return maxWaveReader && maxWaveReader() == wave + 1; }

int MissionManager::GetZombieNum(int i) {
  int n = At(mZombieNum, i);
  return difficulty <= 0 ? n : std::max(n, 10);
}

int MissionManager::GetZombieDogsNum(int i) {
  int n = At(mZombieDogNum, i);
  return difficulty <= 0 ? n : std::max(n, 2);
}

int MissionManager::GetBirdsNum(int i) {
  if (OneEnemyType()) return 0;
  if (mIndex == 33) return 0;
  if (difficulty >= 1) return 1;
  // Mode 0: the first missions stay free of birds. The briefing asks with i = 10, so it
  // lists birds for mission 5 although that battle (i = 5) spawns none.
  return mIndex > 4 && i > 5 && mIndex != 20 ? 1 : 0;
}

bool MissionManager::OneEnemyType() { return mIndex == 16 || mIndex == 17 || mIndex == 18; }

int MissionManager::GetEnemyType() { return At(mEnemyType, mIndex); }

int MissionManager::GetEnemyMinType() { return At(mEnemyTypeMin, mIndex); }

int MissionManager::GetZombieHP() {
  // Single precision throughout: the steps below depend on where the float lands.
  const float w = static_cast<float>(wave);
  const float d = static_cast<float>(difficulty);
  // Growth is quadratic in the wave. In mode 2 at wave 10 the factor is (0.1 + 0.25 + 0.1) * 10 +
  // 1 = 5.5, which gives 2750 and, after rounding, 2700.
  float x = (0.01f * w + 0.25f + 0.05f * d) * w + 1.0f;
  if (difficulty == 2) {
    x = 500.0f * x;
  } else {
    int a = std::max(At(mZombieHP, mIndex), baseZombieHP);
    // Modes 3 and 4 start from at least 600: a base of 50 gives 600, one of 400 gives 700.
    if (difficulty == 3 || difficulty == 4)
      x = x * static_cast<float>(std::max(a + 300, 600));
    else
      x = x * static_cast<float>(SaturateToInt(int64_t{a} + int64_t{300} * difficulty));
  }
  // Far past any real wave the product leaves the int range; cap instead of overflowing.
  int n = x >= 2147483648.0f ? INT_MAX : x < -2147483648.0f ? INT_MIN : static_cast<int>(x);
  // Rounds down to a step that grows with the size, so 1234 becomes 1200 in steps of 50.
  int step = n > 2000 ? 100 : n > 1000 ? 50 : n > 500 ? 20 : n > 250 ? 10 : 5;
  return n - n % step;
}

// The formula reads the static wave, so it is swapped for the call and put back before returning.
int MissionManager::GetZombieHP(int w) {
  int saved = wave;
  wave = w;
  int hp = GetZombieHP();
  wave = saved;
  return hp;
}

float MissionManager::GetZombieDamage() {
  float dmg = static_cast<float>(wave + 10);
  return difficulty >= 1 ? dmg * 1.5f : dmg;
}

// The two table waves take precedence over the general rule. Otherwise, with 20 waves in mode 2,
// waves 15 and 20 have one boss, 25 has two, 30 has three and 22 has none. Mode 4 adds a / 5 + 1
// to every result, which is 2 at wave 7.
int MissionManager::GetBossNum(int a) {
  int b = difficulty == 4 ? a / 5 + 1 : 0;
  int maxW = MaxWaves(mIndex);
  if (a == At(mBossWave, mIndex)) return b + 1;
  if (a == At(mBossWave2, mIndex)) return b + 2;
  if (a < maxW) return a >= 15 && a % 5 == 0 ? b + 1 : b;
  if (a == maxW) return b + 1;
  int e = a - maxW;
  return e % 5 == 0 ? b + e / 5 + 1 : b;
}

// 0 is a real answer here, for mission 12, so -1 marks the missions without an entry.
int MissionManager::GetMissionSoldier() {
  switch (mIndex) {
    case 12:
      return 0;
    case 13:
      return 1;
    case 33:
      return 4;
    case 34:
      return 6;
    case 35:
      return 2;
    case 37:
      return 3;
    default:
      return -1;
  }
}

int MissionManager::StartCash(int c) {
  if (mIndex == 14) return 10000;
  if (mIndex == 39) return 15000;
  if (mIndex == 37) return SaturateToInt(int64_t{c} + 500);
  return c;
}

// Names the same two missions that StartCash gives a fixed sum; in them the cash multiplier is 0.
bool MissionManager::NoBonus() { return mIndex == 14 || mIndex == 39; }

int MissionManager::GetZombieCashMul() { return NoBonus() ? 0 : 1; }

// The table stores the area plus one, so that 0 can mean no copy: an entry of 5 selects area 4. A
// mission without a valid area falls back to area 0.
int MissionManager::CameraArea() {
  int copy = At(copyClamp, mIndex);
  int area = copy > 0 ? copy - 1 : mIndex;
  return area >= 0 && area < MissionTables::areaCount ? area : 0;
}

namespace {
// Lower bound tested first, so a reversed range settles on its lower end.
float ClampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void MissionManager::ClampCamera(engine::Transform* t, float zoom) {
  if (!t) return;
  const size_t area = static_cast<size_t>(CameraArea());
  // Below zoom 15 the limits widen. Zoom 12 gives 3, which moves the lower x limit out by 4.5, the
  // upper one by 1 and both z limits by 3.
  const float z2 = std::max(15.0f - zoom, 0.0f);
  engine::Vector3 p = t->position();
  p.x = ClampLowFirst(p.x, MissionTables::xMin[area] - 1.5f * z2,
                      MissionTables::xMax[area] + z2 / 3.0f);
  p.z = ClampLowFirst(p.z, MissionTables::zMin[area] - z2,
                      static_cast<float>(MissionTables::zMax[area]) + z2);
  t->SetPosition(p);
}

// A mission counts as finished once its key exists, whatever score it holds. The loop covers all
// missions, including those the map hides in modes 2 and 4.
int MissionManager::GetFinishedMissionsNum(int dif) {
  int n = 0;
  for (int i = 0; i < GetMissionsNum(); ++i)
    if (SaveWrapper::HasKey(SaveKeys::WithIndex(SaveKeys::Mission, MissionKey(dif, i)))) ++n;
  return n;
}

int MissionManager::GetTotalScore(int dif) {
  int64_t sum = 0;  // 48 best scores can pass the int range
  for (int i = 0; i < GetMissionsNum(); ++i) {
    std::string key = SaveKeys::WithIndex(SaveKeys::Mission, MissionKey(dif, i));
    if (SaveWrapper::HasKey(key)) sum += SaveWrapper::GetInt(key);
  }
  return SaturateToInt(sum);
}

int MissionManager::GetStarsNum(int dif) {
  int stars = 0;
  for (int i = 0; i < GetMissionsNum(); ++i) {
    int k = MissionKey(dif, i);
    std::string key = SaveKeys::WithIndex(SaveKeys::WaveMax, k);
    if (SaveWrapper::HasKey(key)) stars += GetStars(k, SaveWrapper::GetInt(key));
  }
  return stars;
}

// Stars reward waves beyond the base count, at 5, 10 and 15 extra. Key 2007 is mission 7 in mode 2
// with 20 waves, so a best wave of 31 earns two stars.
int MissionManager::GetStars(int k, int bestWave) {
  if (k < 0) return 0;
  int mode = k / 1000;
  int i = k % 1000;
  if (!IsMode(mode) || !IsMissionIndex(i)) return 0;
  // Counted in the key's own mode; the current mode is not touched.
  int m = MaxWavesIn(mode, i);
  if (bestWave > m + 14) return 3;
  if (bestWave > m + 9) return 2;
  if (bestWave > m + 4) return 1;
  return 0;
}

bool MissionManager::HasPrev(int i) { return At(mPrevious, i) > 0; }

// The table holds the index plus one; a mission without a prerequisite yields -1.
int MissionManager::GetPrevIndex(int i) { return At(mPrevious, i) - 1; }

// Meaningful only when HasPrev is true, since -1 would form the key of some other entry.
// IsPlayable keeps to that order.
bool MissionManager::IsPrevFinished(int i) {
  return SaveWrapper::HasKey(
      SaveKeys::WithIndex(SaveKeys::Mission, GetPrevIndex(i) + 1000 * difficulty));
}

bool MissionManager::IsPlayable(int i) {
  return IsMissionIndex(i) && (!HasPrev(i) || IsPrevFinished(i));
}

void MissionManager::ResetForTests() {
  difficulty = 0;
  mIndex = 12;
  // Has to match mode 0 and mission 12 above: 1000 * 0 + 12.
  mIndexD = 12;
  wave = 0;
  baseZombieHP = 50;
  maxWaveReader = nullptr;
  markMissionStarting = nullptr;
}
