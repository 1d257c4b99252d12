// A flat tool button drawn by us: the face, an edge that rises under the pointer and sinks
// while pressed, the glyph drawn for the DPI, and a greyed glyph while disabled.
#pragma once
#include "control_peer.h"
#include "imaging/picture.h"
#include "ui/speed_button.h"

namespace ui::win32 {

class SpeedButtonPeer : public ControlPeer {
 public:
  SpeedButtonPeer(SpeedButton& button, const PeerContext& context);
  void Changed(Property property) override;
  void Rescale() override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint();
  const imaging::Picture& GlyphFor(int side);

  SpeedButton& button_;
  imaging::Picture glyph_;
  imaging::Picture greyed_;
  bool hot_ = false;
  bool pressed_ = false;
};

}  // namespace ui::win32
