// Benchmark of marking: 32 767 MarkDate calls from an empty list, the first and the last thousand timed apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchCalendar.h"

namespace qm::bench {
namespace {

constexpr int32_t MarkLimit = 32767;
constexpr int32_t Slice = 1000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One run marks every date MarkMany would, each call repainting twice as MarkDate does; the iteration's time is
// the whole run, the counters the first and the last thousand calls.
void BM_MarkDate32767(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  double first = 0, last = 0, total = 0;
  for (auto _ : state) {
    calendar.UnMarkAll();
    const Clock::time_point start = Clock::now();
    Clock::time_point sliceStart = start;
    for (int32_t i = 0; i < MarkLimit; ++i) {
      const int16_t day = static_cast<int16_t>(1 + i % 28);
      const int16_t month = static_cast<int16_t>(1 + (i / 28) % 12);
      const int16_t year = static_cast<int16_t>(1901 + i / 336);
      if (i == MarkLimit - Slice) sliceStart = Clock::now();
      calendar.MarkDate(day, month, year, 0x0000FF, 0x00FFFF);
      if (i == Slice - 1) first += MillisecondsSince(sliceStart);
    }
    last += MillisecondsSince(sliceStart);
    const double run = MillisecondsSince(start);
    total += run;
    state.SetIterationTime(run / 1000.0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["first1000_ms"] = first / runs;
  state.counters["last1000_ms"] = last / runs;
  state.counters["last_per_first"] = last / first;
  state.counters["per_call_us"] = total * 1000.0 / (runs * MarkLimit);
}
BENCHMARK(BM_MarkDate32767)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
