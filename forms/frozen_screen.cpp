/*
 * Turns pointer and key events into one chosen rectangle, as a small state machine. Press leads
 * from Choosing to Dragging; Release ends in Taken, or back in Choosing when nothing was enclosed;
 * Cancel leaves either of the first two. Once Taken or Cancelled, further events change nothing.
 * Every pointer position passes through OnScreen before it is stored, and the outline is worked
 * out anew from the pointer at each call.
 */
#include "frozen_screen.h"

#include <algorithm>
#include <climits>

namespace frozen {

namespace {

// Right and bottom are exclusive, so of two monitors that meet at x = 1920 only the right-hand one
// holds that column.
bool Holds(const imaging::Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

imaging::Rect Intersection(const imaging::Rect& a, const imaging::Rect& b) {
  const imaging::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                        std::min(a.bottom, b.bottom)};
  // Rectangles that don't meet give the zero rectangle, never one with a negative side.
  return r.Width() > 0 && r.Height() > 0 ? r : imaging::Rect{};
}

imaging::Rect Bounds(const std::vector<imaging::Rect>& rects) {
  if (rects.empty()) return {};
  // Starts from a real rectangle: an empty one would pull (0, 0) into the bounds.
  imaging::Rect all = rects.front();
  for (const imaging::Rect& r : rects)
    all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
           std::max(all.bottom, r.bottom)};
  return all;
}

// Zero inside the rectangle. The + 1 follows from the exclusive right edge: with right = 1920, a
// point at x = 1920 is one pixel away. The squares are summed in 64 bits because an int overflows
// past a distance of about 46,000.
long long DistanceSquared(const imaging::Rect& r, Point p) {
  const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

// `screen_` is computed from the member, not from the parameter already moved from, so `monitors_`
// must stay declared before `screen_`.
FrozenScreen::FrozenScreen(std::vector<imaging::Rect> monitors, std::vector<imaging::Rect> windows, Point pointer)
    : monitors_(std::move(monitors)), windows_(std::move(windows)), screen_(Bounds(monitors_)) {
  pointer_ = OnScreen(pointer);
}

Point FrozenScreen::OnScreen(Point p) const {
  // With no monitors the clamp's lower bound would exceed its upper one, which std::clamp doesn't
  // allow.
  if (screen_.Width() <= 0 || screen_.Height() <= 0) return p;
  return {std::clamp(p.x, screen_.left, screen_.right - 1), std::clamp(p.y, screen_.top, screen_.bottom - 1)};
}

// Monitors of different sizes leave corners of the bounds that none of them covers; a pointer
// there gets the nearest. A tie goes to the first in the list, and null means there are no
// monitors.
const imaging::Rect* FrozenScreen::MonitorAt(Point p) const {
  const imaging::Rect* nearest = nullptr;
  long long best = LLONG_MAX;
  for (const imaging::Rect& m : monitors_) {
    const long long d = DistanceSquared(m, p);
    if (d < best) best = d, nearest = &m;
  }
  return nearest;
}

// The topmost window under the pointer, the part of it on the screen; over none, the
// pointer's monitor.
imaging::Rect FrozenScreen::UnderPointer() const {
  // The first hit wins, which is why the list must come topmost first.
  for (const imaging::Rect& w : windows_)
    if (Holds(w, pointer_)) return Intersection(w, screen_);
  const imaging::Rect* monitor = MonitorAt(pointer_);
  return monitor ? *monitor : imaging::Rect{};
}

// As the preview's cut: from the press to the pointer, whichever way the drag went, the
// pointer's own row and column left out.
imaging::Rect FrozenScreen::Dragged() const {
  // A press at (10, 10) and a pointer at (30, 20) give 20 by 10 pixels.
  return {std::min(pressed_.x, pointer_.x), std::min(pressed_.y, pointer_.y), std::max(pressed_.x, pointer_.x),
          std::max(pressed_.y, pointer_.y)};
}

void FrozenScreen::MoveTo(Point to) {
  if (phase_ == Phase::Choosing || phase_ == Phase::Dragging) pointer_ = OnScreen(to);
}

void FrozenScreen::Press(Point at) {
  if (phase_ != Phase::Choosing) return;
  pointer_ = OnScreen(at);
  pressed_ = pointer_;
  phase_ = Phase::Dragging;
}

void FrozenScreen::Release(Point at) {
  if (phase_ != Phase::Dragging) return;
  pointer_ = OnScreen(at);
  // Only the two end points count: a drag that comes back to its starting pixel is a click.
  const imaging::Rect chosen = pointer_ == pressed_ ? UnderPointer() : Dragged();
  if (chosen.Width() <= 0 || chosen.Height() <= 0) {
    phase_ = Phase::Choosing;  // a line encloses nothing: the user chooses again
    return;
  }
  taken_ = chosen;
  phase_ = Phase::Taken;
}

void FrozenScreen::Arrow(int dx, int dy, bool shift) {
  const int step = shift ? 10 : 1;
  // Going through MoveTo keeps the pointer on the screen and ignores the key once the choice is
  // over.
  MoveTo({pointer_.x + dx * step, pointer_.y + dy * step});
}

// While choosing, a press and release on the same pixel make a click; during a drag, it ends the
// drag where the arrows left the pointer.
void FrozenScreen::Enter() {
  if (phase_ == Phase::Choosing) {
    Press(pointer_);
    Release(pointer_);
  } else if (phase_ == Phase::Dragging) {
    Release(pointer_);
  }
}

void FrozenScreen::Cancel() {
  if (phase_ == Phase::Choosing || phase_ == Phase::Dragging) phase_ = Phase::Cancelled;
}

imaging::Rect FrozenScreen::Outline() const {
  switch (phase_) {
    case Phase::Choosing: return UnderPointer();
    case Phase::Dragging: return Dragged();
    // Release fills `taken_` before it sets this phase, so there is a value to read.
    case Phase::Taken: return *taken_;
    case Phase::Cancelled: break;
  }
  return {};
}

std::string FrozenScreen::SizeLabel() const {
  if (phase_ != Phase::Dragging) return {};
  const imaging::Rect r = Dragged();
  return std::to_string(r.Width()) + " \xC3\x97 " + std::to_string(r.Height());  // U+00D7, the multiplication sign
}

imaging::Rect MagnifierPlace(Point pointer, const imaging::Rect& monitor, int size) {
  constexpr int kGap = 16;  // clear of the pointer's own glyph
  int left = pointer.x + kGap, top = pointer.y + kGap;
  // On a monitor ending at 1920, size 200 and pointer 1800: 1816 + 200 is past the edge, so left
  // becomes 1800 - 16 - 200 = 1584.
  if (left + size > monitor.right) left = pointer.x - kGap - size;
  if (top + size > monitor.bottom) top = pointer.y - kGap - size;
  // The inner max keeps the clamp's bounds in order on a monitor smaller than the magnifier, which
  // then starts at the monitor's left edge.
  left = std::clamp(left, monitor.left, std::max(monitor.left, monitor.right - size));
  top = std::clamp(top, monitor.top, std::max(monitor.top, monitor.bottom - size));
  return {left, top, left + size, top + size};
}

}  // namespace frozen
