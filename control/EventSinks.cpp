// Event sinks of a control: the list by cookie, and each event delivered through the sinks' Invoke.
#include "control/EventSinks.h"

#include <algorithm>

#include "control/VariantBridge.h"
#include "platform/core/Scoped.h"

namespace qm::control {

namespace {

// The sinks of one raise, each held by a reference of its own for as long as the raise runs.
class Snapshot {
 public:
  explicit Snapshot(std::vector<api::IDispatch*> sinks) : sinks_(std::move(sinks)) {
    for (api::IDispatch* s : sinks_) s->AddRef();
  }
  ~Snapshot() {
    for (api::IDispatch* s : sinks_) s->Release();
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  const std::vector<api::IDispatch*>& Sinks() const { return sinks_; }

 private:
  std::vector<api::IDispatch*> sinks_;
};

void FireOne(api::IDispatch* sink, int32_t eventId, std::vector<platform::Variant>& args) {
  OutgoingArguments out(args);
  api::ExceptionInfo error{0, {nullptr, 0}};
  api::HRESULT status = sink->Invoke(eventId, api::InvokeKind::Method, out.Data(), out.Count(), nullptr, &error);
  {
    const auto freeText = OnScopeFailure([&error] { api::StringFree(error.description); });
    out.WriteBack();
  }
  if (status == api::DISP_E_MEMBERNOTFOUND || status == api::DISP_E_UNKNOWNNAME) status = api::S_OK;
  ThrowForHostStatus(status, error);
}

}  // namespace

EventSinks::~EventSinks() {
  for (const Sink& s : sinks_) s.sink->Release();
}

uint32_t EventSinks::Add(api::IDispatch* sink) {
  sink->AddRef();
  uint32_t cookie = nextCookie_++;
  if (nextCookie_ == 0) nextCookie_ = 1;
  sinks_.push_back(Sink{cookie, sink});
  return cookie;
}

bool EventSinks::Remove(uint32_t cookie) {
  auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
  if (it == sinks_.end()) return false;
  api::IDispatch* sink = it->sink;
  sinks_.erase(it);
  sink->Release();
  return true;
}

void EventSinks::Fire(int32_t eventId, std::vector<platform::Variant>& args) {
  std::vector<api::IDispatch*> current;
  for (const Sink& s : sinks_) current.push_back(s.sink);
  Snapshot snapshot(std::move(current));
  for (api::IDispatch* sink : snapshot.Sinks()) FireOne(sink, eventId, args);
}

}  // namespace qm::control
