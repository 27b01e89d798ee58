// Benchmarks of the month/year list: opening it with a press on the title, and one scrolling tick of its timer.
#include <benchmark/benchmark.h>

#include "bench/BenchCalendar.h"
#include "platform/controls/ComboBox.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::bench {
namespace {

// How far above or below the open list the pointer waits for a tick, pixels.
constexpr int32_t OffList = 100;

platform::POINT TitleOnScreen(BenchWorld& world, BenchCalendar& calendar) {
  const platform::ComboBox& combo = calendar.MonthYearCombo();
  return world.SurfaceOnScreen(calendar, combo.Left() + combo.Width() / 2.0, calendar.State().HeaderHeight / 2.0);
}

// The centre of the open list, at `offset` pixels from its top edge.
platform::POINT InList(BenchCalendar& calendar, int32_t offset) {
  platform::RECT r{};
  platform::GetWindowRect(calendar.MonthYearCombo().ListWindow(), &r);
  return platform::POINT{(r.left + r.right) / 2, r.top + offset};
}

// Paints the open list into `image`, as a backend shows it after a change.
void PaintList(BenchCalendar& calendar, cairo_surface_t* image) {
  platform::PaintWindowTree(calendar.MonthYearCombo().ListWindow(), image, platform::POINT{0, 0});
}

// An image larger than the list, kept from paint to paint.
struct ListImage {
  platform::CairoSurfacePtr owned{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 400)};
  cairo_surface_t* image = owned.get();
};

// Releases the button on the list's middle entry (the shown month, so the picture stays), which closes the list, and
// waits out the double-click time.
void CloseOnMiddleEntry(BenchWorld& world, BenchCalendar& calendar) {
  const int32_t row = calendar.MonthYearCombo().ItemHeight();
  const platform::POINT middle = InList(calendar, 1 + 3 * row + row / 2);
  world.Backend().MoveTo(middle);
  world.Backend().Release(middle);
  world.Backend().Advance(platform::DoubleClickMs + 100);
}

// The press on the title: the list is filled, placed under the pointer, hooked and shown, and the face repainted;
// then the list is painted.
void BM_MonthListOpen(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  const platform::POINT title = TitleOnScreen(world, calendar);
  ListImage list;
  int64_t opened = 0;
  for (auto _ : state) {
    world.Backend().Press(title);
    PaintList(calendar, list.image);
    state.PauseTiming();
    if (calendar.MonthYearCombo().DroppedDown()) ++opened;
    CloseOnMiddleEntry(world, calendar);
    state.ResumeTiming();
  }
  state.counters["opened"] = static_cast<double>(opened) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MonthListOpen)->Unit(benchmark::kMillisecond);

// With the pointer above (or, every other time, below) the open list, the timer's first tick, 250 ms after the
// press, moves the list a month back (or forward) and fills it again; the release on the middle entry then selects
// that month, so the selection goes back and forth. Only the millisecond that delivers the tick, and the list's paint,
// are timed.
void BM_MonthListTick(benchmark::State& state) {
  BenchWorld world(96);
  BenchCalendar& calendar = world.Add("qmCalendar1");
  const platform::POINT title = TitleOnScreen(world, calendar);
  ListImage list;
  int64_t ticked = 0;
  bool above = false;
  for (auto _ : state) {
    state.PauseTiming();
    world.Backend().Press(title);
    const int16_t before = calendar.State().ListMonth;
    above = !above;
    world.Backend().MoveTo(InList(calendar, above ? -OffList : calendar.State().ListHeight + OffList));
    world.Backend().Advance(calendar::qmCalendar::DropdownInterval - 1);
    state.ResumeTiming();
    world.Backend().Advance(1);
    PaintList(calendar, list.image);
    state.PauseTiming();
    if (calendar.State().ListMonth != before) ++ticked;
    CloseOnMiddleEntry(world, calendar);
    state.ResumeTiming();
  }
  state.counters["ticked"] = static_cast<double>(ticked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MonthListTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
