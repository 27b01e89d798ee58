// Hook tables are per thread: threads hooking their own windows at the same time do not see each other.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "HookBench.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

constexpr int ThreadCount = 4;
constexpr int WindowsPerThread = 3;

// What one thread saw, checked on the main thread afterwards.
struct ThreadReport {
  int16_t hookCountWhileAllHooked = -1;
  int16_t hookCountAtEnd = -1;
  std::vector<WndProcEvent> events;
  std::vector<LRESULT> results;
  HWND firstWindow = 0;
  bool foreignWindowHooked = true;
};

void RunThread(int index, std::barrier<>& sync, std::vector<ThreadReport>& reports) {
  ThreadReport& report = reports[static_cast<size_t>(index)];
  {
    HookBench bench;
    bench.handler = [index](const std::string&, int32_t&, int32_t& wParam, int32_t&, int32_t& result) {
      result = index * 100 + wParam;
    };
    std::vector<std::shared_ptr<Subclass>> controls;
    std::vector<HWND> windows;
    for (int i = 0; i < WindowsPerThread; ++i) {
      controls.push_back(bench.Add("Subclass" + std::to_string(i)));
      windows.push_back(NewTargetWindow());
      controls.back()->SetMessages(514, true);
      controls.back()->Sethwnd(windows.back());
    }
    report.firstWindow = windows.front();
    sync.arrive_and_wait();  // every thread has hooked its windows
    report.hookCountWhileAllHooked = WinProc::HookCount();
    for (int i = 0; i < WindowsPerThread; ++i) report.results.push_back(SendMessageA(windows[i], 514, i, 0));
    sync.arrive_and_wait();  // every thread has sent its messages
    // The next thread's window is no window of this thread: it cannot be hooked from here.
    auto stranger = Subclass::Create();
    stranger->Sethwnd(reports[static_cast<size_t>((index + 1) % ThreadCount)].firstWindow);
    report.foreignWindowHooked = WinProc::HookCount() != WindowsPerThread;
    for (HWND w : windows) DestroyWindow(w);
    report.events = bench.events;
  }
  report.hookCountAtEnd = WinProc::HookCount();
  ResetWindowLayer();
}

TEST(HookThreads, EachThreadHasItsOwnTable) {
  std::barrier sync(ThreadCount);
  std::vector<ThreadReport> reports(ThreadCount);
  std::vector<std::thread> threads;
  for (int i = 0; i < ThreadCount; ++i) threads.emplace_back(RunThread, i, std::ref(sync), std::ref(reports));
  for (auto& t : threads) t.join();

  for (int i = 0; i < ThreadCount; ++i) {
    const ThreadReport& r = reports[static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.hookCountWhileAllHooked, WindowsPerThread);
    EXPECT_EQ(r.results, (std::vector<LRESULT>{i * 100, i * 100 + 1, i * 100 + 2}));
    EXPECT_EQ(r.events,
              (std::vector<WndProcEvent>{{"Subclass0", 514, 0, 0}, {"Subclass1", 514, 1, 0}, {"Subclass2", 514, 2, 0}}));
    EXPECT_FALSE(r.foreignWindowHooked);
    EXPECT_EQ(r.hookCountAtEnd, 0);
  }
  EXPECT_EQ(WinProc::HookCount(), 0);  // the main thread hooked nothing
}

}  // namespace
}  // namespace qm::subclass::test
