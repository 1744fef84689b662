/*
 * Checks that a seed fixes the sequence of draws and that both forms of Range keep to their
 * bounds. The float form may return its upper bound and the int form may not, so the two are
 * checked with different limits.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

using namespace engine;

using RandomTest = gwtest::WorldTest;

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
  auto draws = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> d;
    for (int i = 0; i < 50; ++i) {
      d.push_back(Random::Range(0.0f, 10.0f));
      d.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return d;
  };
  // The three calls run from left to right, so 43 is the last seed set, which the check of seed()
  // below relies on.
  auto first = draws(42), again = draws(42), other = draws(43);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(Random::seed(), 43u);
}

TEST_F(RandomTest, BothFormsKeepToTheirBounds) {
  EXPECT_EQ(Random::Unit(0), 0.0f);
  EXPECT_EQ(Random::Unit(0xFFFFFFFFu), 1.0f);  // [a, b] includes b
  std::map<int, int> seen;
  // Each starts at the opposite end, so the first draws replace them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ++seen[Random::Range(0, 4)];  // [a, b) never gives b
    float f = Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  ASSERT_EQ(seen.size(), 4u);
  // 20000 draws over 4 values average 5000 each. The standard deviation is about 61, so 300 allows
  // nearly five of them.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 5000, 300) << v;
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // Degenerate ranges give their start; negative ranges work.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 100; ++i) {
    int v = Random::Range(-140, 140);
    EXPECT_TRUE(v >= -140 && v < 140) << v;
  }
  std::vector<std::string> list{"a", "b", "c"};
  for (int i = 0; i < 30; ++i) EXPECT_NE(Random::Element(list), "");
}
