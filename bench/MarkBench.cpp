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

struct MarkedDay {
  int16_t day, month, year;
};

// The i-th of 32 767 distinct dates: days 1..28 of every month from January 1901 on.
MarkedDay DateNumber(int32_t i) {
  return {static_cast<int16_t>(1 + i % 28), static_cast<int16_t>(1 + (i / 28) % 12),
          static_cast<int16_t>(1901 + i / 336)};
}

double TimedMark(BenchCalendar& calendar, const MarkedDay& d) {
  const Clock::time_point before = Clock::now();
  calendar.MarkDate(d.day, d.month, d.year, 0x0000FF, 0x00FFFF);
  return MillisecondsSince(before);
}

// One run marks 32 767 distinct dates on one calendar, each call repainting twice as MarkDate does; every call is
// timed, and the iteration's time is the whole run. Between its calls a second calendar on the same form is marked
// too, emptied every thousand calls, so that it always holds fewer than a thousand marks: its calls run at the same
// moments, under the same load from the rest of the machine, as the growing calendar's. The counters compare the
// growing calendar's first and last thousand calls, and its last thousand with the small one's at the same time.
void BM_MarkDate32767(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& growing = world.Add("qmCalendar1");
  BenchCalendar& small = world.Add("qmCalendar2", 0, CalendarHeight);
  std::vector<double> calls(MarkLimit), beside(MarkLimit);
  SliceCost first, last, besideLast;
  double total = 0;
  for (auto _ : state) {
    growing.UnMarkAll();
    double run = 0;
    for (int32_t i = 0; i < MarkLimit; ++i) {
      calls[static_cast<size_t>(i)] = TimedMark(growing, DateNumber(i));
      run += calls[static_cast<size_t>(i)];
      if (i % Slice == 0) small.UnMarkAll();
      beside[static_cast<size_t>(i)] = TimedMark(small, DateNumber(i % Slice));
    }
    total += run;
    state.SetIterationTime(run / 1000.0);
    const SliceCost a = CostOf({calls.begin(), calls.begin() + Slice});
    const SliceCost b = CostOf({calls.end() - Slice, calls.end()});
    const SliceCost c = CostOf({beside.end() - Slice, beside.end()});
    first.sum += a.sum;
    first.typical += a.typical;
    last.sum += b.sum;
    last.typical += b.typical;
    besideLast.sum += c.sum;
    besideLast.typical += c.typical;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["first1000_ms"] = first.sum / runs;
  state.counters["last1000_ms"] = last.sum / runs;
  state.counters["first1000_median_ms"] = first.typical / runs;
  state.counters["last1000_median_ms"] = last.typical / runs;
  state.counters["beside_last1000_ms"] = besideLast.sum / runs;
  state.counters["per_call_us"] = total * 1000.0 / (runs * MarkLimit);
  state.counters["marks"] = growing.State().Marks.MarkCount();
}
BENCHMARK(BM_MarkDate32767)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
