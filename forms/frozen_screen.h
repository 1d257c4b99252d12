// The frozen screen's choice, without its window: over a grab of every monitor and the
// top-level windows as they were at the grab, the pointer's hover outlines the window
// under it (or its monitor), a click takes that, a drag takes its rectangle, the arrows
// move the pointer a pixel (ten with Shift), Enter takes what a click there would, and
// Escape or the right button give up. Everything is in virtual-screen pixels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "imaging/rect.h"

namespace frozen {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

enum class Phase { Choosing, Dragging, Taken, Cancelled };

class FrozenScreen {
 public:
  // The monitors, and the windows in their order on the screen, the topmost first.
  FrozenScreen(std::vector<imaging::Rect> monitors, std::vector<imaging::Rect> windows, Point pointer);

  void MoveTo(Point to);
  void Press(Point at);
  void Release(Point at);
  // An arrow key: by one pixel, by ten with Shift; the pointer stays on the screen.
  void Arrow(int dx, int dy, bool shift);
  void Enter();
  void Cancel();  // Escape, or the right button

  Phase GetPhase() const { return phase_; }
  Point Pointer() const { return pointer_; }
  // What is outlined and shown undimmed: the window or monitor under the pointer, or the
  // rectangle being dragged.
  imaging::Rect Outline() const;
  // What was taken, once taken.
  std::optional<imaging::Rect> Taken() const { return taken_; }
  // The rectangle's size while dragging ("200 × 150"); empty otherwise.
  std::string SizeLabel() const;

 private:
  imaging::Rect UnderPointer() const;
  imaging::Rect Dragged() const;
  const imaging::Rect* MonitorAt(Point p) const;
  Point OnScreen(Point p) const;

  std::vector<imaging::Rect> monitors_;
  std::vector<imaging::Rect> windows_;
  imaging::Rect screen_;  // every monitor's bounds
  Point pointer_;
  Point pressed_;
  Phase phase_ = Phase::Choosing;
  std::optional<imaging::Rect> taken_;
};

// Where the magnifier of the given size goes beside the pointer: below and right of it
// where it fits, else on the other side, never over the pointer and never across the
// edge of the pointer's monitor.
imaging::Rect MagnifierPlace(Point pointer, const imaging::Rect& monitor, int size);

}  // namespace frozen
