#pragma once
// How a parser's work grows with its input, for tests that a parser stays linear. It
// compares the processor time of this thread (not the wall clock, so a loaded machine does
// not change it) for an input and one eight times larger, taking the best of a few runs:
// a linear parser gives about 8, a quadratic one about 64.
#include <time.h>

#include <algorithm>
#include <functional>

namespace gwtest {

inline double ThreadSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// run(n) does the work for an input of size n.
inline double GrowthForEightTimesTheInput(const std::function<void(int)>& run, int n) {
  auto best = [&](int size) {
    double b = 1e30;
    for (int i = 0; i < 3; ++i) {
      double start = ThreadSeconds();
      run(size);
      b = std::min(b, ThreadSeconds() - start);
    }
    return std::max(b, 1e-6);
  };
  double small = best(n);
  return best(8 * n) / small;
}

}  // namespace gwtest
