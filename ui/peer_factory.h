// Makes the peer of each kind of control. A control's MakePeer hands the factory itself,
// and overload resolution picks the overload of its exact kind: a kind without an overload
// of its own meets the deleted catch-all and does not build, rather than getting its base's
// peer without a word.
#pragma once
#include <memory>

#include "peer.h"

namespace ui {

class Control;
class Label;
class Button;
class BitButton;
class CheckBox;
class Edit;
class ListBox;
class ComboBox;
class RadioGroup;
class Panel;
class ScrollBox;
class Image;
class SpeedButton;

class PeerFactory {
 public:
  virtual ~PeerFactory() = default;
  virtual std::unique_ptr<Peer> Make(Control& control) = 0;  // a control with no look of its own
  virtual std::unique_ptr<Peer> Make(Label& label) = 0;
  virtual std::unique_ptr<Peer> Make(Button& button) = 0;
  virtual std::unique_ptr<Peer> Make(BitButton& button) = 0;
  virtual std::unique_ptr<Peer> Make(CheckBox& box) = 0;
  virtual std::unique_ptr<Peer> Make(Edit& edit) = 0;
  virtual std::unique_ptr<Peer> Make(ListBox& list) = 0;
  virtual std::unique_ptr<Peer> Make(ComboBox& combo) = 0;
  virtual std::unique_ptr<Peer> Make(RadioGroup& group) = 0;
  virtual std::unique_ptr<Peer> Make(Panel& panel) = 0;
  virtual std::unique_ptr<Peer> Make(ScrollBox& box) = 0;
  virtual std::unique_ptr<Peer> Make(Image& image) = 0;
  virtual std::unique_ptr<Peer> Make(SpeedButton& button) = 0;
  template <typename Kind>
  std::unique_ptr<Peer> Make(Kind&) = delete;
};

}  // namespace ui
