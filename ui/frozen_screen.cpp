/*
 * Turns pointer and key input into one chosen rectangle of the virtual screen. Choosing passes to
 * Dragging on a press and ends in Taken or Cancelled, after which input changes nothing more.
 * Adjusting a region drawn earlier is no phase of its own: the phase stays Choosing while
 * adjusting_ holds the edges taken. Input points pass through OnScreen before they are stored, and
 * the outline, labels and result are computed from that stored state when asked for.
 */
#include "frozen_screen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

#include "application.h"
#include "repaint_batch.h"

namespace ui {

namespace {

// Squared distance from a point to a rectangle, 0 inside it. Right and bottom are exclusive, hence
// the + 1: with right at 1920, x = 1919 is inside and x = 1920 is one pixel off.
long long DistanceSquared(const imaging::Rect& r, imaging::Point p) {
  const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

FrozenScreen::FrozenScreen(const imaging::Picture& grab, imaging::Point origin, std::vector<imaging::Rect> monitors,
                           std::vector<imaging::Rect> windows, imaging::Point pointer)
    : grab_(grab), origin_(origin), monitors_(std::move(monitors)), windows_(std::move(windows)) {
  // Set in the body since OnScreen reads monitors_, which must be filled first. The grab is kept
  // by reference and has to outlive this object.
  pointer_ = OnScreen(pointer);
}

bool FrozenScreen::Execute() {
  FlushRepaints();
  const Application::ModalScope modal;
  Application::Instance().GetBackend().ShowFrozen(*this);
  if (Open()) phase_ = FrozenPhase::Cancelled;  // closed by the system: nothing chosen
  return taken_.has_value();
}

// Null only when there are no monitors; on equal distances the earlier one in the list wins. The
// result points into monitors_.
const imaging::Rect* FrozenScreen::MonitorNearest(imaging::Point p) const {
  const imaging::Rect* nearest = nullptr;
  long long best = LLONG_MAX;
  for (const imaging::Rect& m : monitors_) {
    const long long d = DistanceSquared(m, p);
    if (d < best) best = d, nearest = &m;
  }
  return nearest;
}

// Where no monitor is (a strip beside a smaller monitor) the pointer cannot go.
imaging::Point FrozenScreen::OnScreen(imaging::Point p) const {
  const imaging::Rect* m = MonitorNearest(p);
  // An empty monitor would give std::clamp a low bound above its high one, which is undefined, so
  // the point is left as it is.
  if (!m || m->Width() <= 0 || m->Height() <= 0) return p;
  return {std::clamp(p.x, m->left, m->right - 1), std::clamp(p.y, m->top, m->bottom - 1)};
}

imaging::Rect FrozenScreen::PointerMonitor() const {
  const imaging::Rect* m = MonitorNearest(pointer_);
  return m ? *m : imaging::Rect{};
}

// A window from x = 1900 to 2000 over monitors that meet at 1920 has the parts 1900 to 1920 and
// 1920 to 2000, and comes back whole. Being a bounding box, the result can include spots that no
// monitor shows.
imaging::Rect FrozenScreen::OnMonitors(const imaging::Rect& r) const {
  std::optional<imaging::Rect> bounds;
  for (const imaging::Rect& m : monitors_) {
    const imaging::Rect part = imaging::Intersect(r, m);
    if (part.Width() <= 0) continue;
    bounds = bounds ? imaging::Rect{std::min(bounds->left, part.left), std::min(bounds->top, part.top),
                                    std::max(bounds->right, part.right), std::max(bounds->bottom, part.bottom)}
                    : part;
  }
  return bounds.value_or(imaging::Rect{});
}

const imaging::Rect* FrozenScreen::WindowUnderPointer() const {
  // The list runs from the topmost window down, so the first hit is the one the user sees.
  for (const imaging::Rect& w : windows_)
    if (w.Contains(pointer_.x, pointer_.y)) return &w;
  return nullptr;
}

// The topmost window under the pointer, the part of it on the screen; over none, the
// pointer's monitor.
imaging::Rect FrozenScreen::UnderPointer() const {
  const imaging::Rect* window = WindowUnderPointer();
  return window ? OnMonitors(*window) : PointerMonitor();
}

// As the preview's cut: from the press to the pointer, whichever way the drag went, the
// pointer's own row and column left out.
imaging::Rect FrozenScreen::Dragged() const {
  // A press at (100, 100) with the pointer at (300, 250) gives 200 x 150. A pointer still on the
  // press's row or column gives an empty rectangle, which Release turns down.
  return {std::min(pressed_.x, pointer_.x), std::min(pressed_.y, pointer_.y), std::max(pressed_.x, pointer_.x),
          std::max(pressed_.y, pointer_.y)};
}

// For a region with left 100, top 100, right 200 and bottom 150, the point (98, 148) is within
// reach of the left and bottom edges and yields kLeft | kBottom, a corner. The across and down
// tests keep a point in line with an edge but far beyond its ends from taking it.
int FrozenScreen::EdgesAt(imaging::Point p) const {
  if (!region_) return 0;
  const imaging::Rect& r = *region_;
  const auto near = [](int a, int b) { return std::abs(a - b) <= kGrip; };
  const bool across = p.x >= r.left - kGrip && p.x <= r.right + kGrip;
  const bool down = p.y >= r.top - kGrip && p.y <= r.bottom + kGrip;
  // Of two edges in reach (a thin region), the nearer; on a tie, the right or bottom one.
  const auto nearer = [&](int at, int low, int high, int lowEdge, int highEdge) {
    const bool toLow = near(at, low), toHigh = near(at, high);
    if (toLow && toHigh) return std::abs(at - low) < std::abs(at - high) ? lowEdge : highEdge;
    return toLow ? lowEdge : toHigh ? highEdge : 0;
  };
  return (down ? nearer(p.x, r.left, r.right, kLeft, kRight) : 0) | (across ? nearer(p.y, r.top, r.bottom, kTop, kBottom) : 0);
}

// The edges taken follow the pointer, never past the opposite edge: the region keeps a
// pixel at least.
void FrozenScreen::Adjust(imaging::Point to) {
  // Needs a region: adjusting_ is non-zero only after EdgesAt found one. With right at 200,
  // dragging the left edge to x = 250 leaves it at 199.
  imaging::Rect& r = *region_;
  if (adjusting_ & kLeft) r.left = std::min(to.x, r.right - 1);
  if (adjusting_ & kRight) r.right = std::max(to.x, r.left + 1);
  if (adjusting_ & kTop) r.top = std::min(to.y, r.bottom - 1);
  if (adjusting_ & kBottom) r.bottom = std::max(to.y, r.top + 1);
}

void FrozenScreen::MoveTo(imaging::Point to) {
  if (!Open()) return;
  pointer_ = OnScreen(to);
  if (adjusting_) Adjust(pointer_);
}

void FrozenScreen::Press(imaging::Point at) {
  if (phase_ != FrozenPhase::Choosing) return;
  pointer_ = OnScreen(at);
  pressed_ = pointer_;
  if ((adjusting_ = EdgesAt(pointer_)) != 0) return;  // the region drawn is adjusted, not replaced
  // The old region goes at the press, so even a plain click outside its edges discards it and
  // takes what is under the pointer.
  region_.reset();
  phase_ = FrozenPhase::Dragging;
}

void FrozenScreen::Release(imaging::Point at) {
  // Checked before the phase, which is still Choosing during an adjustment. Letting go of an edge
  // takes nothing; the region waits for Enter or another press.
  if (adjusting_) {
    MoveTo(at);
    adjusting_ = 0;
    return;
  }
  if (phase_ != FrozenPhase::Dragging) return;
  pointer_ = OnScreen(at);
  // A release on the very pixel of the press is a click; a single pixel of movement makes it a
  // drag.
  const imaging::Rect chosen = pointer_ == pressed_ ? UnderPointer() : Dragged();
  if (chosen.Width() <= 0 || chosen.Height() <= 0) {
    phase_ = FrozenPhase::Choosing;  // a line encloses nothing: the user chooses again
    return;
  }
  taken_ = chosen;
  phase_ = FrozenPhase::Taken;
}

void FrozenScreen::Arrow(int dx, int dy, bool shift) {
  const int step = shift ? 10 : 1;
  if (region_ && phase_ == FrozenPhase::Choosing && !adjusting_) {
    // The region drawn moves, the pointer with it, as far as the screen goes.
    imaging::Rect screen = monitors_.empty() ? *region_ : monitors_.front();
    for (const imaging::Rect& m : monitors_)
      screen = {std::min(screen.left, m.left), std::min(screen.top, m.top), std::max(screen.right, m.right),
                std::max(screen.bottom, m.bottom)};
    imaging::Rect& r = *region_;
    // The step is cut at the bounds of all monitors: with the screen's right at 1920 and the
    // region's at 1915, a step of 10 moves it 5. The min and max with 0 keep the limits in order
    // for a region already partly off the screen, which may then come back but not go further out.
    // Without monitors both limits are 0 and the region stays put.
    const int x = std::clamp(dx * step, std::min(0, screen.left - r.left), std::max(0, screen.right - r.right));
    const int y = std::clamp(dy * step, std::min(0, screen.top - r.top), std::max(0, screen.bottom - r.bottom));
    r = {r.left + x, r.top + y, r.right + x, r.bottom + y};
  }
  // During a drag or an adjustment this also moves the dragged corner or the edges taken.
  MoveTo({pointer_.x + dx * step, pointer_.y + dy * step});
}

void FrozenScreen::Enter() {
  if (region_ && phase_ == FrozenPhase::Choosing) {
    const imaging::Rect r = OnMonitors(*region_);  // what of it the screen shows
    // Nothing of the region is on a monitor, so the screen stays open rather than taking an empty
    // rectangle.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    taken_ = r;
    phase_ = FrozenPhase::Taken;
  } else if (phase_ == FrozenPhase::Choosing) {
    // A click without the mouse. No region exists in this branch, so Press cannot start an
    // adjustment and Release finds the pointer where it was pressed.
    Press(pointer_);
    Release(pointer_);
  } else if (phase_ == FrozenPhase::Dragging) {
    Release(pointer_);
  }
}

void FrozenScreen::Cancel() {
  if (Open()) phase_ = FrozenPhase::Cancelled;
}

void FrozenScreen::CopyColour() {
  if (!Open() || !copier_) return;
  const std::string colour = ColourLabel();
  // When the copier refuses, the label of an earlier copy is left as it was.
  if (copier_(colour)) copied_ = colour;
}

imaging::Rect FrozenScreen::Outline() const {
  switch (phase_) {
    case FrozenPhase::Choosing: return region_ ? *region_ : UnderPointer();
    case FrozenPhase::Dragging: return Dragged();
    case FrozenPhase::Taken: return *taken_;
    case FrozenPhase::Cancelled: break;
  }
  return {};
}

imaging::Rect FrozenScreen::Undimmed() const {
  if (phase_ == FrozenPhase::Choosing && !region_ && !WindowUnderPointer()) return {};
  return Outline();
}

std::string FrozenScreen::SizeLabel() const {
  if (phase_ != FrozenPhase::Dragging && !(phase_ == FrozenPhase::Choosing && region_)) return {};
  const imaging::Rect r = phase_ == FrozenPhase::Dragging ? Dragged() : *region_;
  return std::to_string(r.Width()) + " \xC3\x97 " + std::to_string(r.Height());  // U+00D7, the multiplication sign
}

std::string FrozenScreen::PointerLabel() const {
  // The origin can be negative, with a monitor left of the main one: pointer (-1770, 160) and
  // origin (-1920, 0) give "150, 160".
  return std::to_string(pointer_.x - origin_.x) + ", " + std::to_string(pointer_.y - origin_.y);
}

std::string FrozenScreen::ColourLabel() const {
  const int x = pointer_.x - origin_.x, y = pointer_.y - origin_.y;
  const bool inside = x >= 0 && y >= 0 && x < grab_.Width() && y < grab_.Height();
  const imaging::Colour c = inside ? grab_.GetPixel(x, y) : imaging::kBlack;
  // Room for the hash sign, six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", imaging::RedOf(c), imaging::GreenOf(c), imaging::BlueOf(c));
  return text;
}

imaging::Rect MagnifierPlace(imaging::Point pointer, const imaging::Rect& monitor, int size, int gap) {
  int left = pointer.x + gap, top = pointer.y + gap;
  if (left + size > monitor.right) left = pointer.x - gap - size;
  if (top + size > monitor.bottom) top = pointer.y - gap - size;
  // For size 120 and gap 20 on a monitor ending at x = 1920, a pointer at 1850 would put the right
  // side at 1990, so left flips to 1710. The inner max keeps the clamp's bounds in order on a
  // monitor smaller than the magnifier, which then starts at the monitor's edge.
  left = std::clamp(left, monitor.left, std::max(monitor.left, monitor.right - size));
  top = std::clamp(top, monitor.top, std::max(monitor.top, monitor.bottom - size));
  return {left, top, left + size, top + size};
}

}  // namespace ui
