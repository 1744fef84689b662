#pragma once
// The fixed per-mission data of the campaign, one entry per mission index 0-47, and the
// camera areas of the battle scenes. MissionManager reads them through its checked
// accessors; nothing writes them.
#include <array>

struct MissionTables {
  static constexpr int missionCount = 48;
  static constexpr int areaCount = 15;
  using PerMission = std::array<int, missionCount>;

  // Base wave count.
  static constexpr PerMission mWaves = {5,  7,  10, 10, 10, 10, 11, 12, 12, 13, 14, 14,
                                        20, 20, 20, 15, 10, 12, 15, 15, 9,  20, 20, 20,
                                        15, 25, 25, 25, 25, 25, 15, 15, 15, 20, 20, 20,
                                        25, 15, 16, 20, 25, 25, 25, 25, 25, 25, 10, 12};
  // The two scripted boss waves, 1-based; 0 = none.
  static constexpr PerMission mBossWave = {0, 0, 0, 8, 0,  7,  11, 6, 9, 11, 8, 11, 0, 0,  0, 12,
                                           0, 0, 0, 0, 0,  11, 8,  9, 6, 7,  8, 8,  8, 12, 0, 0,
                                           0, 7, 0, 0, 12, 0,  10, 7, 8, 8,  8, 8,  8, 8,  8, 7};
  static constexpr PerMission mBossWave2 = {
      0,  0,  0,  8,  0,  0,  0, 11, 4, 7,  12, 4, 0,  0, 0, 7,  0,  0,  0,  0,  0,  17, 17, 18,
      12, 19, 16, 22, 22, 19, 0, 0,  0, 12, 0,  0, 21, 0, 0, 11, 11, 11, 11, 16, 16, 16, 12, 10};
  // Spawn areas used in wave 1.
  static constexpr PerMission mStartSpawner = {1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 3, 1, 1, 1, 2,
                                               1, 1, 1, 1, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                               2, 2, 2, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  // Zombies per spawn area per wave.
  static constexpr PerMission mZombieNum = {
      4,  5,  5,  6,  6,  7,  8,  9,  10, 11, 12, 13, 5,  5, 7,  12, 5,  5,  6,  10, 6,  13, 14, 15,
      13, 15, 15, 15, 15, 15, 15, 15, 15, 12, 13, 6,  15, 3, 13, 9,  15, 15, 15, 15, 15, 15, 6,  7};
  static constexpr PerMission mZombieDogNum = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 3,
                                               0, 0, 0, 0, 0, 3, 4, 4, 0, 4, 5, 5, 5, 6, 4, 3,
                                               1, 3, 3, 0, 7, 0, 0, 1, 7, 7, 7, 7, 7, 7, 0, 0};
  // Table hit points.
  static constexpr PerMission mZombieHP = {
      50,  60,  90,  110, 120, 130, 140, 150, 165, 180, 195, 210, 100, 120, 130, 225,
      160, 180, 200, 220, 70,  240, 260, 280, 230, 310, 340, 380, 420, 460, 200, 220,
      240, 290, 260, 150, 500, 200, 250, 200, 550, 600, 650, 700, 750, 800, 110, 130};
  // Exclusive upper bound of the walker kinds drawn.
  static constexpr PerMission mEnemyType = {2, 2, 3, 3, 4, 4, 5, 5, 5, 7, 7, 7, 2, 3, 4, 7,
                                            3, 4, 5, 7, 2, 8, 8, 8, 7, 8, 8, 8, 8, 8, 8, 7,
                                            5, 7, 8, 3, 8, 3, 8, 4, 8, 8, 8, 8, 8, 8, 3, 3};
  // Lowest kind kept; a draw below it becomes kind 2.
  static constexpr PerMission mEnemyTypeMin = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                               0, 0, 0, 1, 0, 0, 1, 2, 0, 1, 2, 1, 1, 2, 0, 1,
                                               2, 2, 0, 0, 2, 0, 0, 0, 2, 2, 2, 2, 2, 2, 0, 0};
  // Prerequisite mission as index + 1; 0 = none.
  static constexpr PerMission mPrevious = {0,  1,  21, 3,  4,  5,  6,  7,  8,  9,  10, 11,
                                           2,  3,  5,  12, 4,  6,  8,  9,  2,  16, 22, 23,
                                           11, 24, 26, 27, 28, 29, 26, 31, 32, 12, 22, 14,
                                           30, 17, 25, 15, 37, 41, 42, 43, 44, 45, 21, 47};
  // Camera area as area + 1; 0 = the area numbered like the mission.
  static constexpr PerMission copyClamp = {0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  3,
                                           9, 9,  4, 9, 1, 4, 4, 4, 2, 5, 7, 3, 9, 4, 11, 12,
                                           7, 10, 6, 4, 4, 7, 7, 2, 4, 4, 6, 6, 6, 6, 6,  6};

  // Camera areas (world units).
  static constexpr std::array<float, areaCount> xMin = {2,  1.3f, 2,    -15,  4, 1.3f, -9,  1.3f,
                                                        -7, -3,   1.3f, 1.3f, 0, 2,    1.3f};
  static constexpr std::array<float, areaCount> xMax = {
      12, 4.2f, 14, 4.5f, 10, 4.2f, 4.5f, 4.2f, 3.5f, 4, 4.2f, 4.2f, 15, 12, 4.2f};
  static constexpr std::array<float, areaCount> zMin = {-11, -37, -15,   -35, -50, -32, -39, -32,
                                                        -35, -23, 12.5f, -37, -50, -6,  -37};
  static constexpr std::array<int, areaCount> zMax = {11,  -7, 13, 10, 10,  50, -8, 50,
                                                      -12, 27, 52, 0,  -13, 6,  0};

  // Challenge missions (hidden and not counted in modes 2 and 4).
  static constexpr std::array<int, 11> challenge = {12, 13, 14, 16, 17, 18, 33, 34, 35, 37, 39};
};
