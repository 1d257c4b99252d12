// Tells one listener that the object it is part of has changed. The listener belongs to
// the place that holds the object, not to its content: a copy or a move of the object
// does not take the listener along, and assigning over the object is a change of it.
#pragma once
#include <functional>
#include <utility>

namespace imaging {

class ChangeSignal {
 public:
  ChangeSignal() = default;
  ChangeSignal(const ChangeSignal&) {}
  ChangeSignal(ChangeSignal&&) noexcept {}
  ChangeSignal& operator=(const ChangeSignal&) {
    Raise();
    return *this;
  }
  ChangeSignal& operator=(ChangeSignal&&) noexcept {
    Raise();
    return *this;
  }

  void Listen(std::function<void()> listener) { listener_ = std::move(listener); }
  void Raise() const {
    if (listener_) listener_();
  }

 private:
  std::function<void()> listener_;
};

}  // namespace imaging
