// Benchmarks of painting: the full Redraw at two densities, a resize with its repaint, repaints over many marks.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/BenchCalendar.h"
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/ControlSite.h"

namespace qm::bench {
namespace {

// Each paint shows another selected day, as the peers do, so that nothing can be kept from the paint before.
void SelectNextDay(BenchCalendar& calendar, int64_t& n) { calendar.SelectDay(static_cast<int16_t>(1 + n++ % 28)); }

void BM_Redraw(benchmark::State& state) {
  BenchWorld world(static_cast<int32_t>(state.range(0)));
  BenchCalendar& calendar = world.Add("qmCalendar1");
  int64_t n = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) SelectNextDay(calendar, n);
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before) /
                                  static_cast<double>(state.iterations());
  state.counters["pixels"] = calendar.picCalendar().Surface().ImageWidth() *
                             static_cast<double>(calendar.picCalendar().Surface().ImageHeight());
}
BENCHMARK(BM_Redraw)->ArgName("dpi")->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

// A calendar of 1115 x 955 pixels: a 77-pixel font, whose day numbers and titles all have to stay cached.
constexpr float LargeHeight = 955 * 15.0f;
constexpr float LargeWidth = LargeHeight * 7 / 6;

void BM_RedrawLarge(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("large");
  world.Host().Find("large")->SetHeight(LargeHeight);
  int64_t n = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) SelectNextDay(calendar, n);
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before) /
                                  static_cast<double>(state.iterations());
  state.counters["pixels"] = calendar.picCalendar().Surface().ImageWidth() *
                             static_cast<double>(calendar.picCalendar().Surface().ImageHeight());
}
BENCHMARK(BM_RedrawLarge)->Unit(benchmark::kMillisecond);

// The 280 x 240 calendar's repaint alone on its form, or beside a 1115 x 955 one that repaints before it each time:
// the large one's texts must not push the small one's out of the caches. Only the small one's repaint is timed.
void BM_RedrawSmall(benchmark::State& state) {
  const bool beside = state.range(0) != 0;
  BenchWorld world(96);
  BenchCalendar& small = world.Add("small");
  BenchCalendar* large = nullptr;
  if (beside) {
    large = &world.Add("large", CalendarWidth);
    world.Host().Find("large")->SetHeight(LargeHeight);
  }
  int64_t n = 0, m = 0;
  for (auto _ : state) {
    if (large) SelectNextDay(*large, m);
    const auto start = std::chrono::steady_clock::now();
    SelectNextDay(small, n);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_RedrawSmall)->ArgName("beside_large")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The container grants a new size: the shape is enforced, the image resized, cleared and painted again.
void BM_ResizeRepaint(benchmark::State& state) {
  BenchWorld world(96);
  world.Add("qmCalendar1");
  platform::ControlSite& site = *world.Host().Find("qmCalendar1");
  bool taller = false;
  for (auto _ : state) {
    taller = !taller;
    site.SetHeight(taller ? CalendarHeight + 150 : CalendarHeight);
  }
}
BENCHMARK(BM_ResizeRepaint)->Unit(benchmark::kMillisecond);

// Three calendars on one form with 0, 1 000 and 32 767 marks made since the last UnMarkAll, 28 of them in the shown
// month; made once and kept for the three benchmarks, since marking 32 767 dates takes seconds.
struct MarkedCalendars {
  BenchWorld world{96};
  BenchCalendar* calendars[3] = {};
  MarkedCalendars() {
    const int32_t counts[3] = {0, 1000, 32767};
    for (int i = 0; i < 3; ++i) {
      calendars[i] = &world.Add("marked" + std::to_string(i), 0, static_cast<float>(i) * CalendarHeight);
      MarkMany(*calendars[i], counts[i]);
    }
  }
};

BenchCalendar& MarkedCalendar(int64_t marks) {
  static std::weak_ptr<MarkedCalendars> kept;
  std::shared_ptr<MarkedCalendars> all = kept.lock();
  if (!all) {
    all = std::make_shared<MarkedCalendars>();
    kept = all;
    KeepWorld(all);
  }
  return *all->calendars[marks == 0 ? 0 : marks == 1000 ? 1 : 2];
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Each iteration repaints the three calendars one after the other, each with another selected day, and times each
// repaint: the three are compared at the same moments, under the same load from the rest of the machine. The
// iteration's time is the three repaints; the counters are each calendar's median repaint.
void BM_RepaintWithMarks(benchmark::State& state) {
  constexpr int64_t Marks[3] = {0, 1000, 32767};
  BenchCalendar* calendars[3] = {&MarkedCalendar(0), &MarkedCalendar(1000), &MarkedCalendar(32767)};
  std::vector<double> times[3];
  for (std::vector<double>& t : times) t.reserve(static_cast<size_t>(state.max_iterations));
  int64_t n = 0;
  for (auto _ : state) {
    double iteration = 0;
    for (int k = 0; k < 3; ++k) {
      const auto start = std::chrono::steady_clock::now();
      SelectNextDay(*calendars[k], n);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      times[k].push_back(ms);
      iteration += ms;
    }
    state.SetIterationTime(iteration / 1000.0);
  }
  for (int k = 0; k < 3; ++k) state.counters["marks" + std::to_string(Marks[k]) + "_ms"] = Median(times[k]);
  state.counters["ratio_32767_to_0"] = Median(times[2]) / Median(times[0]);
}
BENCHMARK(BM_RepaintWithMarks)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
