// A control's event sinks: hosts' dispatch objects added and removed by cookie, each event raised to all of them.
#pragma once
#include <cstdint>
#include <vector>

#include "include/qm/Dispatch.h"
#include "platform/automation/Variant.h"

namespace qm::control {

class EventSinks {
 public:
  EventSinks() = default;
  ~EventSinks();
  EventSinks(const EventSinks&) = delete;
  EventSinks& operator=(const EventSinks&) = delete;

  // Holds a reference to the sink until Remove; the cookie, never 0, names it.
  uint32_t Add(api::IDispatch* sink);
  bool Remove(uint32_t cookie);
  size_t Count() const { return sinks_.size(); }

  // Raises an event to every sink, in the order they were added, with the arguments as they are (by
  // reference where the raising code passes them so); each sink sees what the ones before wrote. A sink that
  // lacks the event is passed over; any other failure of a sink throws its error as qm::Error and ends the
  // raise. Sinks added or removed by a sink take effect from the next event.
  void Fire(int32_t eventId, std::vector<platform::Variant>& args);

 private:
  struct Sink {
    uint32_t cookie;
    api::IDispatch* sink;
  };
  std::vector<Sink> sinks_;
  uint32_t nextCookie_ = 1;
};

}  // namespace qm::control
