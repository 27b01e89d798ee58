// Benchmark of marking many dates at once: 365 dates and 32 767 in one call, beside one MarkDate and one repaint.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/BenchCalendar.h"
#include "calendar/MonthMath.h"

namespace qm::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Every day of 2001 (March, the shown month, among them).
std::vector<calendar::MarkDay> DaysOf2001() {
  std::vector<calendar::MarkDay> days;
  for (int16_t month = 1; month <= 12; ++month)
    for (int16_t day = 1; day <= calendar::DaysInMonth({month, 2001}); ++day) days.push_back({day, month, 2001});
  return days;
}

// 32 767 distinct dates: days 1..28 of every month of the years around 2001, March 2001 among them.
std::vector<calendar::MarkDay> ManyDates() {
  std::vector<calendar::MarkDay> dates;
  for (int32_t i = 0; i < 32767; ++i)
    dates.push_back({static_cast<int16_t>(1 + i % 28), static_cast<int16_t>(1 + (i / 28) % 12),
                     static_cast<int16_t>(2001 + ((i / 336) % 2 == 0 ? i / 672 : -1 - i / 672))});
  return dates;
}

// Each iteration times one call on a calendar emptied of marks and prepared beforehand (untimed), and then one full
// repaint of the same calendar at the same moment, so that the ratio compares the two under the same load.
template <class Prepare, class Call>
void TimeBesideRepaint(benchmark::State& state, Prepare prepare, Call call) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  double calls = 0, repaints = 0;
  for (auto _ : state) {
    calendar.UnMarkAll();
    prepare(calendar);
    Clock::time_point start = Clock::now();
    call(calendar);
    const double t = SecondsSince(start);
    start = Clock::now();
    calendar.Redraw();
    repaints += SecondsSince(start);
    calls += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["call_ms"] = calls * 1000.0 / n;
  state.counters["repaint_ms"] = repaints * 1000.0 / n;
  state.counters["ratio_to_repaint"] = calls / repaints;
  state.counters["marks"] = calendar.State().Marks.MarkCount();
}

void BM_MarkOneDate(benchmark::State& state) {
  TimeBesideRepaint(
      state, [](BenchCalendar&) {}, [](BenchCalendar& c) { c.MarkDate(20, 3, 2001, 0x0000FF, 0x00FFFF); });
}
BENCHMARK(BM_MarkOneDate)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_MarkDates365(benchmark::State& state) {
  const std::vector<calendar::MarkDay> days = DaysOf2001();
  TimeBesideRepaint(
      state, [](BenchCalendar&) {}, [&](BenchCalendar& c) { c.MarkDates(days, 0x0000FF, 0x00FFFF); });
}
BENCHMARK(BM_MarkDates365)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_MarkDates32767(benchmark::State& state) {
  const std::vector<calendar::MarkDay> dates = ManyDates();
  TimeBesideRepaint(
      state, [](BenchCalendar&) {}, [&](BenchCalendar& c) { c.MarkDates(dates, 0x0000FF, 0x00FFFF); });
}
BENCHMARK(BM_MarkDates32767)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Removing the 365 marks again in one call.
void BM_UnMarkDates365(benchmark::State& state) {
  const std::vector<calendar::MarkDay> days = DaysOf2001();
  TimeBesideRepaint(
      state, [&](BenchCalendar& c) { c.MarkDates(days, 0x0000FF, 0x00FFFF); },
      [&](BenchCalendar& c) { c.UnMarkDates(days); });
}
BENCHMARK(BM_UnMarkDates365)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
