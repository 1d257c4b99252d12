// Scrolling the part of another program's window that a scrolling capture takes, one
// step down at a time, in the way that part answers; and where the window says its
// content stands.
#pragma once
#include <optional>

namespace platform {

class Scroller {
 public:
  virtual ~Scroller() = default;
  // One step down, of so many notches of the wheel (or what the part takes for as
  // many). Returns once the part's program has taken it, or has been waited for long
  // enough. False when the part is gone: its window closed or moved.
  virtual bool StepDown(int notches) = 0;
  // The part's window closed, hidden, or moved or sized since the capture began.
  virtual bool Gone() { return false; }
  // Returns once the part's window has painted what it owes (uncovered by a window of
  // ours just gone), or has been waited for long enough.
  virtual void WaitPainted() {}
  // How far the content is scrolled, where the window tells it: in the window's own
  // units, lines or pixels, larger further down.
  virtual std::optional<int> Position() = 0;
};

}  // namespace platform
