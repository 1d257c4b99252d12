// A push button. Click() is what a press by the user runs (the peer calls it, and so
// does a test); the handler goes through the application's dispatch.
#pragma once
#include <functional>

#include "control.h"
#include "dispatch.h"
#include "imaging/picture.h"

namespace ui {

class Button : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  std::function<void()> OnClick;
  // Set on a modal form's button: pressing it closes the form with this result.
  int ModalResult = 0;
  void Click();
};

// A button with a small picture beside its caption, drawn at the size the display asks
// for (`side` pixels square, 20 at 100 %), on a colour that is left out.
class BitButton : public Button {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Button::Button;
  std::function<imaging::Picture(int side)> Glyph;
};

}  // namespace ui
