// Benchmarks of painting: the full Redraw at two densities, a resize with its repaint, repaints over many marks.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/BenchCalendar.h"
#include <memory>
#include <string>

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
  state.counters["allocations"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["pixels"] = calendar.picCalendar().Surface().ImageWidth() *
                             static_cast<double>(calendar.picCalendar().Surface().ImageHeight());
}
BENCHMARK(BM_Redraw)->ArgName("dpi")->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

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

void BM_RepaintWithMarks(benchmark::State& state) {
  BenchCalendar& calendar = MarkedCalendar(state.range(0));
  int64_t n = 0;
  for (auto _ : state) SelectNextDay(calendar, n);
  state.counters["marks"] = calendar.State().Marks.MarkCount();
}
BENCHMARK(BM_RepaintWithMarks)->ArgName("marks")->Arg(0)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
