// A scroll box: a sunken container that scrolls its content when the content is larger
// than the box (the peer, which knows the children's sizes in pixels, shows scroll bars
// then).
#pragma once
#include "control.h"

namespace ui {

class ScrollBox : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
};

}  // namespace ui
