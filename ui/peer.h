// The native side of a control or component. A control owns its state and tells its
// peer, if it has one, which part of that state changed; the peer mirrors it.
#pragma once

namespace ui {

enum class Property { Bounds, Visible, Enabled, Text, Items, ItemIndex, Checked, Picture, Cursor, Interval, Menu, Hint, Front, Border, Keyboard };

class Peer {
 public:
  virtual ~Peer() = default;
  virtual void Changed(Property property) = 0;
};

}  // namespace ui
