// The mouse as the window layer reports it: which button, which buttons are held, and
// what happened over the program's notification icon.
#pragma once

namespace ui {

enum class MouseButton { Left, Right, Middle };

// The buttons held down during a move, and Shift.
struct HeldButtons {
  bool left = false, right = false, middle = false;
  bool shift = false;
};

// The mouse over the notification icon: a move, or a button pressed, released or
// double-clicked.
struct IconEvent {
  enum class Action { Move, Press, Release, DoubleClick };
  Action action = Action::Move;
  MouseButton button = MouseButton::Left;
  bool operator==(const IconEvent&) const = default;
};

}  // namespace ui
