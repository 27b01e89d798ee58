// The on-screen present: the picker shown on the X display, one calendar change at a time, and the time of the
// turn of the loop that puts the change on the server (the changed cells painted into the window's picture and
// copied into the window; SDL's backend also waits there for the server's acknowledgement, the X server's own
// sends the copy and goes on), beside the calendar's own repaint of the change. Run on a
// private X server (bench/run starts one); prints Google Benchmark's report.
//
// One source, two programs: present_bench opens the backend qmcal ships (the X server's own), present_bench_sdl
// the one of qmcal's SDL build, each through the program's OpenDesktop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "apps/qmcal/Desktop.h"
#include "apps/qmcal/PickDialog.h"
#include "apps/qmcal/PickOptions.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/controls/Form.h"
#include "platform/core/Error.h"

namespace {

using qm::qmcal::PickDialog;

PickDialog* dialog = nullptr;
qm::platform::DesktopBackend* backend = nullptr;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Alternates the selection between two days of the month shown: each change repaints the two cells into the
// calendar's picture (the repaint: the property set, which repaints the calendar at once), and the loop's next
// turn paints those cells into the window's picture and puts them on the server (the present, the time this
// benchmark reports). Counters: the medians of both, and the present over its repaint.
void BM_PresentChangedCalendar(benchmark::State& state) {
  int16_t day = 14;
  std::vector<double> repaints, presentTimes;
  for (auto _ : state) {
    day = day == 14 ? 15 : 14;
    const auto start = std::chrono::steady_clock::now();
    dialog->Form().SetSelectedDate(qm::qmcal::Date{day, 6, 2024});
    const auto repainted = std::chrono::steady_clock::now();
    backend->RunPending();
    const auto presented = std::chrono::steady_clock::now();
    repaints.push_back(Seconds(start, repainted));
    presentTimes.push_back(Seconds(repainted, presented));
    state.SetIterationTime(presentTimes.back());
  }
  const double repaint = Median(repaints), present = Median(presentTimes);
  state.counters["repaint_ms"] = repaint * 1000;
  state.counters["present_ms"] = present * 1000;
  state.counters["present_per_repaint"] = repaint > 0 ? present / repaint : 0;
  state.counters["presents"] = static_cast<double>(backend->Presents());
}
BENCHMARK(BM_PresentChangedCalendar)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  try {
    // As `qmcal pick` opens it: the picker's controls take no typed text.
    auto desktop = qm::qmcal::OpenDesktop(qm::platform::DesktopOptions{96, false});
    qm::qmcal::PickOptions options;
    options.date = qm::qmcal::Date{14, 6, 2024};
    auto picker = std::make_unique<PickDialog>(options);
    picker->Form().GetForm().Show();
    // The first frames: the window maps, is exposed and presented in full before the changes are timed.
    for (int turn = 0; turn < 50; ++turn) desktop->RunPending();
    backend = desktop.get();
    dialog = picker.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    picker.reset();
    desktop.reset();
  } catch (const qm::Error& e) {
    std::fprintf(stderr, "present_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
