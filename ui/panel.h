// A panel: a container with a lowered inner bevel and a border inside it.
#pragma once
#include <functional>

#include "control.h"
#include "imaging/picture.h"

namespace ui {

class Panel : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width) { borderWidth_ = width; }
  bool Lowered() const { return lowered_; }
  void SetLowered(bool lowered) { lowered_ = lowered; }
  // A raised inner bevel of the given width (a panel drawn as a button).
  int RaisedBevel() const { return raisedBevel_; }
  void SetRaisedBevel(int width) { raisedBevel_ = width; }
  // A single line around the panel.
  bool Bordered() const { return bordered_; }
  void SetBordered(bool on) {
    if (on == bordered_) return;
    bordered_ = on;
    Notify(Property::Border);
  }
  // RGB colour (0x00BBGGRR) of the face, or -1 for the system's button face.
  int Colour() const { return colour_; }
  void SetColour(int colour) { colour_ = colour; }
  // A picture shown greyed in the middle while the panel is disabled, for a panel drawn as
  // a tool button whose own picture is a child hidden with the tools (drawn for a square
  // of the given side in pixels).
  std::function<imaging::Picture(int side)> DisabledGlyph;
  // Aligned children stay inside the bevel and the border.
  int AlignMargin() const override { return borderWidth_ + 1; }

 private:
  int borderWidth_ = 0;
  bool lowered_ = false;
  int raisedBevel_ = 0;
  bool bordered_ = false;
  int colour_ = -1;
};

}  // namespace ui
