// Cleanup by scope: code that runs however a scope is left, code that runs only when an error leaves it, and a
// variable changed for the length of a scope.
#pragma once
#include <exception>
#include <utility>

namespace qm {

namespace detail {

// Runs the cleanup when the scope is left (with onlyOnError, only when an error leaves it). A cleanup that
// fails while an error is already leaving the scope is dropped: that first error is the one the caller hears of.
template <class F, bool OnlyOnError>
class ScopeGuard {
 public:
  explicit ScopeGuard(F cleanup) : cleanup_(std::move(cleanup)), errorsAtStart_(std::uncaught_exceptions()) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() noexcept(false) {
    const bool failing = std::uncaught_exceptions() > errorsAtStart_;
    if (!failing) {
      if (!OnlyOnError) cleanup_();
      return;
    }
    try {
      cleanup_();
    } catch (...) {
      // The error already on its way goes on.
    }
  }

 private:
  F cleanup_;
  int errorsAtStart_;
};

}  // namespace detail

// `const auto closeList = OnScopeExit([&] { ... });` runs the lambda however the scope is left.
template <class F>
[[nodiscard]] detail::ScopeGuard<F, false> OnScopeExit(F cleanup) {
  return detail::ScopeGuard<F, false>(std::move(cleanup));
}

// The rollback of a step: runs the lambda only when an error leaves the scope.
template <class F>
[[nodiscard]] detail::ScopeGuard<F, true> OnScopeFailure(F rollback) {
  return detail::ScopeGuard<F, true>(std::move(rollback));
}

// A variable set to a value for the length of a scope; its previous value comes back however the scope is left.
template <class T>
class TemporaryChange {
 public:
  TemporaryChange(T& target, T value) : target_(target), saved_(std::exchange(target, std::move(value))) {}
  ~TemporaryChange() { target_ = std::move(saved_); }
  TemporaryChange(const TemporaryChange&) = delete;
  TemporaryChange& operator=(const TemporaryChange&) = delete;

 private:
  T& target_;
  T saved_;
};

}  // namespace qm
