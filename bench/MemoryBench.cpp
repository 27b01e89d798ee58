// Memory per calendar: the heap a placed and painted calendar holds, with and without the pictures it keeps.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "bench/BenchCalendar.h"
#include "platform/container/ControlSite.h"
#include "platform/draw/ImageMemory.h"

namespace qm::bench {
namespace {

constexpr int MeasuredCalendars = 100;

// Bytes handed out by malloc, from its arenas and as mapped blocks.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The bytes of the picture a surface holds; none while nothing has drawn on it.
double PictureBytes(platform::DrawingSurface& surface) {
  if (!surface.HasImage()) return 0;
  return static_cast<double>(cairo_image_surface_get_stride(surface.Image())) * surface.ImageHeight();
}

// A hundred calendars are placed and painted on one form; the heap they add, shared over them, is a calendar's cost.
// Its pictures are picCalendar's image and the image of the container's window that holds it, when that window
// holds one (it does not while nothing draws on it); pictures of LargeImageBytes and more have pages of their own
// outside the heap, smaller ones are in it.
void BM_MemoryPerCalendar(benchmark::State& state) {
  double beyondPictures = 0, pictures = 0;
  for (auto _ : state) {
    BenchWorld world(96);
    world.Add("warmup");  // fonts, caches and the form's own first allocations are not a calendar's
    malloc_trim(0);
    const double before = HeapInUse();
    pictures = 0;
    double picturesInHeap = 0;
    for (int i = 0; i < MeasuredCalendars; ++i) {
      BenchCalendar& calendar = world.Add("qmCalendar" + std::to_string(i));
      for (platform::DrawingSurface* surface :
           {&calendar.picCalendar().Surface(), &world.Host().Find("qmCalendar" + std::to_string(i))->Surface()}) {
        const double bytes = PictureBytes(*surface);
        pictures += bytes;
        if (bytes < static_cast<double>(platform::LargeImageBytes)) picturesInHeap += bytes;
      }
    }
    beyondPictures = (HeapInUse() - before - picturesInHeap) / MeasuredCalendars;
    pictures /= MeasuredCalendars;
  }
  state.counters["per_calendar_KiB"] = (beyondPictures + pictures) / 1024.0;
  state.counters["pictures_KiB"] = pictures / 1024.0;
  state.counters["beyond_pictures_KiB"] = beyondPictures / 1024.0;
}
BENCHMARK(BM_MemoryPerCalendar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
