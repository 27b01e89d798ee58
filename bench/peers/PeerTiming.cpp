// Timing for the peer programs: warm-up, batches timed on the monotonic clock, the median of their means.
#include "bench/peers/PeerTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace qm::bench::peers {

namespace {
constexpr int WarmupSteps = 200;
constexpr int Batches = 25;
constexpr double BatchMilliseconds = 20.0;
using Clock = std::chrono::steady_clock;
}  // namespace

double MedianMilliseconds(const std::function<void(int64_t)>& step) {
  // The count runs on from warm-up into the batches, so steps that alternate on n % 2 keep
  // alternating; the first timed step gets 200.
  int64_t n = 0;
  for (int i = 0; i < WarmupSteps; ++i) step(n++);
  std::vector<double> means;
  for (int b = 0; b < Batches; ++b) {
    const Clock::time_point start = Clock::now();
    int64_t count = 0;
    double elapsed = 0;
    // The body runs before the test, so count is at least 1 when dividing; a 30 ms step makes a
    // batch of one.
    do {
      step(n++);
      ++count;
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    } while (elapsed < BatchMilliseconds);
    means.push_back(elapsed / static_cast<double>(count));
  }
  std::sort(means.begin(), means.end());
  // With 25 sorted means this is index 12, twelve on either side.
  return means[means.size() / 2];
}

void Report(const char* name, double milliseconds) {
  std::printf("peer %s %.6f\n", name, milliseconds);
  // Pushes the line out at once even when stdout is a buffered pipe.
  std::fflush(stdout);
}

}  // namespace qm::bench::peers
