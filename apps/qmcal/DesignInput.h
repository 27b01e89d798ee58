// Design mode's mouse input: the controls on the designer's form take none, and a press on one selects it.
#pragma once
#include <functional>

#include "platform/container/ControlSite.h"

namespace qm::qmcal {

class DesignInput {
 public:
  // `onPress` runs for every button press on a guarded control, with the control's site.
  explicit DesignInput(std::function<void(platform::ControlSite& site)> onPress);
  // Gives every guarded window that is still there its own procedure back.
  ~DesignInput();
  DesignInput(const DesignInput&) = delete;
  DesignInput& operator=(const DesignInput&) = delete;

  // From now on the mouse messages of the control's window and of every window inside it stop here: the
  // control neither selects days nor opens its list while it is being designed.
  void Guard(platform::ControlSite& site);

 private:
  // The procedure of every guarded window.
  static platform::LRESULT Proc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                platform::LPARAM lParam);
  std::function<void(platform::ControlSite& site)> onPress_;
};

}  // namespace qm::qmcal
