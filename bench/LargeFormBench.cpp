// Benchmarks of large form files: 10 000 calendars (time and peak memory), one calendar of 200 000 stored keys,
// and a form of 1 000 calendars loaded over itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchCalendar.h"

namespace qm::bench {
namespace {

std::string FormPath(const char* what) {
  return (std::filesystem::temp_directory_path() /
          std::string("qm-bench-").append(what).append("-").append(std::to_string(getpid())).append(".json"))
      .string();
}

// A form file of `count` calendars in a grid of ten columns, each with its own language and first weekday, and
// `extraKeys` further stored keys on the first (keys no calendar reads). Written compactly, as a program other than
// ours may write it: 200 000 keys are then some 3 MB, inside the file size limit.
std::string WriteForm(const char* what, int count, int extraKeys) {
  std::string text = R"({"format":"qmcontrols-form","version":1,"controls":[)";
  for (int i = 0; i < count; ++i) {
    text.append(i ? "," : "").append(R"({"class":"qmCalendar","name":"qmCalendar)").append(std::to_string(i + 1));
    text.append(R"(","left":)").append(std::to_string((i % 10) * static_cast<int>(CalendarWidth)));
    text.append(R"(,"top":)").append(std::to_string((i / 10) * static_cast<int>(CalendarHeight)));
    text.append(R"(,"width":4200,"height":3600,"properties":{"Language":)").append(std::to_string(i % 10));
    text.append(R"(,"FirstDayOfWeek":)").append(std::to_string(1 + i % 7));
    for (int k = 0; i == 0 && k < extraKeys; ++k) text.append(R"(,"K)").append(std::to_string(k)).append(R"(":1)");
    text.append("}}");
  }
  text.append("]}\n");
  const std::string path = FormPath(what);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The resident set and its peak in bytes, from /proc/self/status.
struct Resident {
  double now = 0, peak = 0;
};
Resident ReadResident() {
  Resident r;
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kib) r.now = kib * 1024;
    else if (key == "VmHWM:" && status >> kib) r.peak = kib * 1024;
  }
  return r;
}

// From here on the peak counts from the present resident set (writing 5 to clear_refs resets it).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Loads the file into the world's form; the counters give the memory the loaded controls hold (resident set after
// the load less before it) and the peak during the load, over the same base.
void LoadMeasured(benchmark::State& state, BenchWorld& world, const std::string& path) {
  ResetPeak();
  const Resident before = ReadResident();
  const auto start = std::chrono::steady_clock::now();
  world.Host().Load(path);
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  const Resident after = ReadResident();
  const double loaded = after.now - before.now, peak = after.peak - before.now;
  state.counters["loaded_MiB"] = loaded / (1 << 20);
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["peak_per_loaded"] = loaded > 0 ? peak / loaded : 0;
}

// 10 000 calendars into an empty form: each is made, reads its settings, is sized and painted.
void BM_LoadForm10000(benchmark::State& state) {
  const std::string path = WriteForm("form10000", 10000, 0);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  for (auto _ : state) {
    BenchWorld world(96);
    LoadMeasured(state, world, path);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadForm10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One calendar with 200 000 stored keys: reading the file and finding the keys the calendar reads.
void BM_LoadForm200000Keys(benchmark::State& state) {
  const std::string path = WriteForm("keys200000", 1, 200000);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  for (auto _ : state) {
    BenchWorld world(96);
    LoadMeasured(state, world, path);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadForm200000Keys)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A form of 1 000 calendars loaded over the same form: the peak of the second load over what the loaded form holds.
void BM_ReloadForm1000(benchmark::State& state) {
  const std::string path = WriteForm("form1000", 1000, 0);
  for (auto _ : state) {
    BenchWorld world(96);
    const double empty = ReadResident().now;
    world.Host().Load(path);
    const double loaded = ReadResident().now - empty;
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    world.Host().Load(path);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const double peak = ReadResident().peak - empty;
    state.counters["loaded_MiB"] = loaded / (1 << 20);
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak_per_loaded"] = loaded > 0 ? peak / loaded : 0;
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReloadForm1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
