// Benchmarks of forms: saving and loading a form of 50 calendars, and a year view of 12 calendars made and painted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/BenchCalendar.h"

namespace qm::bench {
namespace {

constexpr int FormCalendars = 50;
constexpr int YearMonths = 12;

std::string FormPath() {
  return (std::filesystem::temp_directory_path() / ("qm-bench-form-" + std::to_string(getpid()) + ".json")).string();
}

// Fifty calendars in a grid of ten columns, each with its own language, first weekday and colour to store.
void FillForm(BenchWorld& world) {
  for (int i = 0; i < FormCalendars; ++i) {
    BenchCalendar& calendar = world.Add("qmCalendar" + std::to_string(i + 1),
                                        static_cast<float>(i % 10) * CalendarWidth,
                                        static_cast<float>(i / 10) * CalendarHeight);
    calendar::CalendarState& s = calendar.MutableState();
    s.Language = i % 10;
    s.FirstDayOfWeek = 1 + i % 7;
    s.SelectedForeColor = static_cast<platform::OLE_COLOR>(0x010101 * i);
    calendar.Redraw();
  }
}

void BM_SaveForm50(benchmark::State& state) {
  BenchWorld world(96);
  FillForm(world);
  const std::string path = FormPath();
  for (auto _ : state) world.Host().Save(path);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveForm50)->Unit(benchmark::kMillisecond);

// Loading replaces the form's controls: each calendar is made, reads its settings, is sized and painted.
void BM_LoadForm50(benchmark::State& state) {
  BenchWorld world(96);
  FillForm(world);
  const std::string path = FormPath();
  world.Host().Save(path);
  for (auto _ : state) world.Host().Load(path);
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadForm50)->Unit(benchmark::kMillisecond);

// A year view: twelve calendars placed, each painted by its first resize and painted again on its own month, as a
// host setting the month would. Taking them down again is not timed.
void BM_YearView12(benchmark::State& state) {
  BenchWorld world(96);
  int64_t round = 0;
  for (auto _ : state) {
    for (int m = 0; m < YearMonths; ++m) {
      BenchCalendar& calendar = world.Add("month" + std::to_string(round) + "_" + std::to_string(m),
                                          static_cast<float>(m % 4) * CalendarWidth,
                                          static_cast<float>(m / 4) * CalendarHeight);
      calendar.MutableState().SelectedDateMonth = static_cast<int16_t>(m + 1);
      calendar.Redraw();
    }
    state.PauseTiming();
    while (!world.Host().Controls().empty()) world.Host().Remove(*world.Host().Controls().back());
    ++round;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_YearView12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
