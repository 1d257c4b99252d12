/*
 * Keeps a control's state and places its children. Setters that notify the peer return early when
 * nothing changes, and store the value before notifying, so the peer reads the new state. A resize
 * goes on through LayOutChildren, which calls SetBounds on the children and so descends the tree.
 */
#include "control.h"

#include <algorithm>

namespace ui {

Control::Control(Control* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->AddChild(this);
}

Control::~Control() {
  peer_.reset();  // the native window goes before the state it mirrors
  if (parent_) parent_->RemoveChild(this);
}

void Control::RemoveChild(Control* child) { std::erase(children_, child); }

void Control::SetBounds(const Bounds& bounds) {
  // Clamped before the comparison, so a width of -5 on a control already 0 wide is no change.
  const Bounds b{bounds.left, bounds.top, std::max(bounds.width, 0), std::max(bounds.height, 0)};
  if (b == bounds_) return;
  // Taken before bounds_ changes, because Anchor works out its shift from the old width.
  const Size before = ClientSize();
  bounds_ = b;
  Notify(Property::Bounds);
  LayOutChildren(before);
}

void Control::SetBoundsKeepingChildren(const Bounds& bounds) {
  const Bounds b{bounds.left, bounds.top, std::max(bounds.width, 0), std::max(bounds.height, 0)};
  if (b == bounds_) return;
  bounds_ = b;
  Notify(Property::Bounds);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(Property::Visible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(Property::Enabled);
}

void Control::SetCaption(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Notify(Property::Text);
}

void Control::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Notify(Property::Hint);
}

std::vector<Control*> Control::TabSequence() const {
  std::vector<Control*> order = children_;
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    const unsigned ka = static_cast<unsigned>(a->tabOrder_), kb = static_cast<unsigned>(b->tabOrder_);
    return ka < kb;  // -1 becomes the largest: no tab position goes last
  });
  return order;
}

void Control::SetAlign(Align align) {
  align_ = align;
  // Passing the present size as the old one places aligned children anew and leaves anchored ones
  // where they are.
  if (parent_) parent_->LayOutChildren(parent_->ClientSize());
}

void Control::LayOutChildren(Size before) {
  const Size now = ClientSize();
  // Top and bottom children take full-width strips first, then right ones share the height
  // between, and client ones get the rest. In a 200 by 100 area without margin, a top child 20
  // high, a bottom one 10 high and a right one 50 wide leave {0, 20, 150, 70}.
  int top = AlignMargin(), bottom = now.height - AlignMargin();
  const int left = AlignMargin(), width = now.width - 2 * AlignMargin();
  for (Control* c : children_) {
    if (c->align_ == Align::Top) {
      c->SetBounds({left, top, width, c->Height()});
      top += c->Height();
    } else if (c->align_ == Align::Bottom) {
      bottom -= c->Height();
      c->SetBounds({left, bottom, width, c->Height()});
    }
  }
  int right = left + width;
  for (Control* c : children_) {
    if (c->align_ != Align::Right) continue;
    right -= c->Width();
    c->SetBounds({right, top, c->Width(), std::max(bottom - top, 0)});
  }
  for (Control* c : children_) {
    if (c->align_ == Align::Client) c->SetBounds({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
    if (c->align_ == Align::None) c->Anchor(before, now);
  }
}

void Control::Anchor(Size before, Size now) {
  // Only a change of width moves anything here, and a parent that had no width gives no proportion
  // to keep.
  if (before.width == now.width || before.width <= 0) return;
  if (anchors_.left && anchors_.right) {
    SetBounds({bounds_.left, bounds_.top, bounds_.width + now.width - before.width, bounds_.height});
  } else if (anchors_.right) {
    SetBounds({bounds_.left + now.width - before.width, bounds_.top, bounds_.width, bounds_.height});
  } else if (!anchors_.left) {
    // Recorded once and reused for later widths, so rounding does not build up. A control at 40,
    // 20 wide, in a parent of 100 has its centre at 50; at 150 the centre is 75 and the left edge
    // 65.
    if (originCentre_ < 0) {
      originCentre_ = bounds_.left + bounds_.width / 2;
      originParentWidth_ = before.width;
    }
    const int centre = static_cast<int>(static_cast<long long>(originCentre_) * now.width / originParentWidth_);
    SetBounds({centre - bounds_.width / 2, bounds_.top, bounds_.width, bounds_.height});
  }
}

}  // namespace ui
