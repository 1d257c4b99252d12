// Tells one listener that the object it is part of has changed, and where when only a part
// did (a rubber band's outline): the listener then repaints that part alone. The listener
// belongs to the place that holds the object, not to its content: a copy or a move of the
// object does not take the listener along, and assigning over the object is a change of
// the whole of it.
#pragma once
#include <functional>
#include <utility>

#include "rect.h"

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

  // The area is null for a change of the whole object.
  using Listener = std::function<void(const Rect* area)>;
  void Listen(Listener listener) { listener_ = std::move(listener); }
  void Raise() const {
    if (listener_) listener_(nullptr);
  }
  void Raise(const Rect& area) const {
    if (listener_) listener_(&area);
  }

 private:
  Listener listener_;
};

}  // namespace imaging
