// The frozen screen: a grab of every monitor shown over them, on which the user takes a
// window or a region. Over the windows as they were at the grab, the pointer's hover
// outlines the window under it (or its monitor), a click takes that, a drag takes its
// rectangle, the arrows move the pointer a pixel (ten with Shift), Enter takes what a
// click there would, and Escape or the right button give up; C copies the colour under
// the pointer as text, and the screen stays. Everything is in virtual-screen pixels; the
// grab's top-left pixel is the screen's point `origin`.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "imaging/picture.h"
#include "imaging/rect.h"

namespace ui {

enum class FrozenPhase { Choosing, Dragging, Taken, Cancelled };

class FrozenScreen {
 public:
  // The monitors, and the windows in their order on the screen, the topmost first.
  FrozenScreen(const imaging::Picture& grab, imaging::Point origin, std::vector<imaging::Rect> monitors,
               std::vector<imaging::Rect> windows, imaging::Point pointer);

  // Shows it (a scripted responder answers in tests) until the user took something or
  // gave up; tells whether something was taken.
  bool Execute();

  const imaging::Picture& Grab() const { return grab_; }
  // A line of text shown at the top of the pointer's monitor: what the user is asked to
  // choose, when the command that opened it asks for something of its own.
  void SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }
  const std::string& Prompt() const { return prompt_; }
  imaging::Point Origin() const { return origin_; }
  // A region drawn already when the screen opens (the last one taken): Enter takes it as
  // it stands; a drag from its edges or corners adjusts it; the arrows move it by a pixel,
  // by ten with Shift; a drag elsewhere starts a new one, which replaces it.
  void SetRegion(const imaging::Rect& region) { region_ = region; }
  const std::optional<imaging::Rect>& Region() const { return region_; }
  // Within this many pixels of an edge of the region drawn, a press takes the edge.
  static constexpr int kGrip = 5;
  static constexpr int kLeft = 1, kTop = 2, kRight = 4, kBottom = 8;
  // The edges of the region drawn that a press at the pointer would take (or takes).
  int EdgesUnderPointer() const { return adjusting_ ? adjusting_ : EdgesAt(pointer_); }

  void MoveTo(imaging::Point to);
  void Press(imaging::Point at);
  void Release(imaging::Point at);
  // An arrow key: by one pixel, by ten with Shift; the pointer stays on a monitor.
  void Arrow(int dx, int dy, bool shift);
  void Enter();
  void Cancel();  // Escape, or the right button
  // C: the colour under the pointer ("#RRGGBB", as the magnifier shows it) handed to the
  // copier, and shown as copied until ForgetCopied (a moment later).
  // The copier tells whether the clipboard took it; only then is it shown as copied.
  void SetCopier(std::function<bool(const std::string&)> copier) { copier_ = std::move(copier); }
  void CopyColour();
  void ForgetCopied() { copied_.clear(); }
  // "Copiado #RRGGBB" while the copy is shown; empty otherwise.
  std::string CopiedLabel() const { return copied_.empty() ? std::string() : "Copiado " + copied_; }

  FrozenPhase Phase() const { return phase_; }
  bool Open() const { return phase_ == FrozenPhase::Choosing || phase_ == FrozenPhase::Dragging; }
  imaging::Point Pointer() const { return pointer_; }
  // What is outlined: the window or monitor under the pointer, or the rectangle being
  // dragged.
  imaging::Rect Outline() const;
  // What is shown undimmed: the window under the pointer or the rectangle being dragged;
  // nothing over no window, where the monitor is only outlined.
  imaging::Rect Undimmed() const;
  // What was taken, once taken.
  std::optional<imaging::Rect> Taken() const { return taken_; }
  // The rectangle's size while dragging, or the region drawn ("200 × 150"); empty
  // otherwise.
  std::string SizeLabel() const;
  // The magnifier's texts: the pointer's pixel in the grab ("150, 160") and its colour
  // ("#RRGGBB").
  std::string PointerLabel() const;
  std::string ColourLabel() const;
  // The monitor the pointer is on, or nearest to.
  imaging::Rect PointerMonitor() const;
  // What the monitors show of a rectangle: the bounds of its parts on each.
  imaging::Rect OnMonitors(const imaging::Rect& r) const;

 private:
  const imaging::Rect* WindowUnderPointer() const;
  imaging::Rect UnderPointer() const;
  imaging::Rect Dragged() const;
  const imaging::Rect* MonitorNearest(imaging::Point p) const;
  // The point, or the nearest point of a monitor where it is on none.
  imaging::Point OnScreen(imaging::Point p) const;
  // The edges of the region drawn a press at the point takes (kLeft | kTop ...).
  int EdgesAt(imaging::Point p) const;
  void Adjust(imaging::Point to);

  const imaging::Picture& grab_;
  imaging::Point origin_;
  std::vector<imaging::Rect> monitors_;
  std::vector<imaging::Rect> windows_;
  imaging::Point pointer_;
  imaging::Point pressed_;
  FrozenPhase phase_ = FrozenPhase::Choosing;
  std::optional<imaging::Rect> taken_;
  std::string prompt_;
  std::optional<imaging::Rect> region_;
  int adjusting_ = 0;  // the edges being dragged
  std::function<bool(const std::string&)> copier_;
  std::string copied_;
};

// Where the magnifier of the given size goes beside the pointer: below and right of it
// where it fits, else on the other side, `gap` pixels off it (clear of the pointer's
// glyph), and never across the edge of the pointer's monitor.
imaging::Rect MagnifierPlace(imaging::Point pointer, const imaging::Rect& monitor, int size, int gap);

}  // namespace ui
