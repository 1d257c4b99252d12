// Runs an event handler the way the message loop does: a failure inside it goes to the
// application's default failure handler, and the program goes on.
#pragma once
#include <functional>

namespace ui {

void Dispatch(const std::function<void()>& handler);

}  // namespace ui
