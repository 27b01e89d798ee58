// Benchmarks of input through the headless backend: a day press and an arrow key, each to the repainted picture.
#include <benchmark/benchmark.h>

#include "bench/BenchCalendar.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::bench {
namespace {

// A press of the left button on a day cell, from the screen pixel through hit testing to the new selection, its
// Redraw and DateChanged; the presses alternate between two days so that each one changes the picture. The release
// and a pause longer than the double-click time, so that the next press is a single one, are not timed.
void BM_DayPress(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  const platform::POINT first = world.CellOnScreen(calendar, 20);
  const platform::POINT second = world.CellOnScreen(calendar, 22);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const platform::POINT at = flip ? first : second;
    world.Backend().Press(at);
    state.PauseTiming();
    world.Backend().Release(at);
    world.Backend().Advance(platform::DoubleClickMs + 100);
    state.ResumeTiming();
  }
  state.counters["day"] = calendar.State().SelectedDateDay;
}
BENCHMARK(BM_DayPress)->Unit(benchmark::kMillisecond);

// An arrow key down on the focused surface: the selection moves a day, Redraw, DateChanged.
void BM_ArrowKey(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  platform::SetFocus(calendar.picCalendar().hWnd());
  int64_t n = 0;
  for (auto _ : state) {
    // Left and right in turn keep the selection within the month the picture shows.
    world.Backend().KeyDown(n++ % 2 == 0 ? platform::VK_RIGHT : platform::VK_LEFT);
  }
  state.counters["day"] = calendar.State().SelectedDateDay;
}
BENCHMARK(BM_ArrowKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
