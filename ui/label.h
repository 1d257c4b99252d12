// A label: one or more lines of text that take no input. It takes the size of its text,
// unless it is centred across the place it was given.
#pragma once
#include "control.h"

namespace ui {

class Label : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  // Set at design time, before the window is made.
  bool Centred() const { return centred_; }
  void SetCentred(bool centred) { centred_ = centred; }
  // A caption that ends in a colon, padded with spaces to a column at design time, shows
  // its words from the left edge and its colon in a column near the right edge of the
  // place it was given, so that labels one under the other keep their colons in a line
  // whatever the font's widths at the display's scaling. The caption stays as it is.
  bool ColonAtRight() const { return colonAtRight_; }
  void SetColonAtRight(bool on) { colonAtRight_ = on; }

 private:
  bool centred_ = false;
  bool colonAtRight_ = false;
};

}  // namespace ui
