// Runs an action when the scope it guards ends, on every way out: a flag set for a span
// of code, a window shown while a menu is open.
#pragma once
#include <utility>

namespace ui {

template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

// `flag` is true from here to the end of the scope.
inline auto FlagFor(bool& flag) {
  flag = true;
  return ScopeExit([&flag] { flag = false; });
}

}  // namespace ui
