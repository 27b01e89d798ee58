// The one way to ask, after a call that may have ended an object (a handler, a pumped message), whether it stands.
#pragma once
#include <memory>

namespace qm::platform {

// An object that a call may end holds a Liveness. Before the call, take a witness; after it, ask the witness, never
// the object (which may be gone). End() ends the object early, while its memory still stands (a control that is
// terminated, a window that is destroyed before its object).
class Liveness {
 public:
  class Witness {
   public:
    bool Alive() const { return !token_.expired(); }
    explicit operator bool() const { return Alive(); }

   private:
    friend class Liveness;
    explicit Witness(std::weak_ptr<const bool> token) : token_(std::move(token)) {}
    std::weak_ptr<const bool> token_;
  };

  Liveness() = default;
  Liveness(const Liveness&) = delete;
  Liveness& operator=(const Liveness&) = delete;

  Witness Watch() const { return Witness(token_); }
  bool Alive() const { return token_ != nullptr; }
  void End() { token_.reset(); }

 private:
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace qm::platform
