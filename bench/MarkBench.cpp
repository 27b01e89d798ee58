// Benchmark of marking: 32 767 MarkDate calls from an empty list, the first and the last thousand compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchCalendar.h"

namespace qm::bench {
namespace {

constexpr int32_t MarkLimit = 32767;
constexpr int32_t Slice = 1000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A thousand calls' cost from their times: the sum, and a thousand times the median call, which other programs
// running on the machine at that moment do not move.
struct SliceCost {
  double sum = 0, typical = 0;
};

SliceCost CostOf(std::vector<double> slice) {
  SliceCost cost;
  for (double t : slice) cost.sum += t;
  std::nth_element(slice.begin(), slice.begin() + slice.size() / 2, slice.end());
  cost.typical = slice[slice.size() / 2] * static_cast<double>(slice.size());
  return cost;
}

// One run marks 32 767 distinct dates, each call repainting twice as MarkDate does; every call is timed. The
// iteration's time is the whole run; the counters compare the first and the last thousand calls.
void BM_MarkDate32767(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  std::vector<double> calls(MarkLimit);
  SliceCost first, last;
  double total = 0;
  for (auto _ : state) {
    calendar.UnMarkAll();
    const Clock::time_point start = Clock::now();
    for (int32_t i = 0; i < MarkLimit; ++i) {
      const int16_t day = static_cast<int16_t>(1 + i % 28);
      const int16_t month = static_cast<int16_t>(1 + (i / 28) % 12);
      const int16_t year = static_cast<int16_t>(1901 + i / 336);
      const Clock::time_point before = Clock::now();
      calendar.MarkDate(day, month, year, 0x0000FF, 0x00FFFF);
      calls[static_cast<size_t>(i)] = MillisecondsSince(before);
    }
    const double run = MillisecondsSince(start);
    total += run;
    state.SetIterationTime(run / 1000.0);
    const SliceCost a = CostOf({calls.begin(), calls.begin() + Slice});
    const SliceCost b = CostOf({calls.end() - Slice, calls.end()});
    first.sum += a.sum;
    first.typical += a.typical;
    last.sum += b.sum;
    last.typical += b.typical;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["first1000_ms"] = first.sum / runs;
  state.counters["last1000_ms"] = last.sum / runs;
  state.counters["first1000_median_ms"] = first.typical / runs;
  state.counters["last1000_median_ms"] = last.typical / runs;
  state.counters["per_call_us"] = total * 1000.0 / (runs * MarkLimit);
  state.counters["marks"] = calendar.State().Marks.MarkCount();
}
BENCHMARK(BM_MarkDate32767)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
