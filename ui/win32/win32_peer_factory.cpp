#include "win32_peer_factory.h"

#include <memory>

#include "container_peers.h"
#include "image_peer.h"
#include "list_peers.h"
#include "speed_button_peer.h"
#include "standard_peers.h"
#include "ui/peer_factory.h"

namespace ui::win32 {

namespace {

// The peer of each kind of control, chosen by the control's own kind.
class Win32PeerFactory : public PeerFactory {
 public:
  explicit Win32PeerFactory(const PeerContext& context) : context_(context) {}
  std::unique_ptr<Peer> Make(Control& c) override { return std::make_unique<PlainPeer>(c, context_); }
  std::unique_ptr<Peer> Make(Label& c) override { return std::make_unique<LabelPeer>(c, context_); }
  std::unique_ptr<Peer> Make(Button& c) override { return std::make_unique<ButtonPeer>(c, context_); }
  std::unique_ptr<Peer> Make(BitButton& c) override { return std::make_unique<BitButtonPeer>(c, context_); }
  std::unique_ptr<Peer> Make(CheckBox& c) override { return std::make_unique<CheckBoxPeer>(c, context_); }
  std::unique_ptr<Peer> Make(Edit& c) override { return std::make_unique<EditPeer>(c, context_); }
  std::unique_ptr<Peer> Make(ListBox& c) override { return std::make_unique<ListBoxPeer>(c, context_); }
  std::unique_ptr<Peer> Make(ComboBox& c) override { return std::make_unique<ComboBoxPeer>(c, context_); }
  std::unique_ptr<Peer> Make(RadioGroup& c) override { return std::make_unique<RadioGroupPeer>(c, context_); }
  std::unique_ptr<Peer> Make(Panel& c) override { return std::make_unique<PanelPeer>(c, context_); }
  std::unique_ptr<Peer> Make(ScrollBox& c) override { return std::make_unique<ScrollBoxPeer>(c, context_); }
  std::unique_ptr<Peer> Make(Image& c) override { return std::make_unique<ImagePeer>(c, context_); }
  std::unique_ptr<Peer> Make(SpeedButton& c) override { return std::make_unique<SpeedButtonPeer>(c, context_); }

 private:
  const PeerContext& context_;
};

}  // namespace

void CreatePeers(Control& control, const PeerContext& context) {
  Win32PeerFactory factory(context);
  std::unique_ptr<Peer> peer = control.MakePeer(factory);
  auto* made = static_cast<ControlPeer*>(peer.get());
  control.SetPeer(std::move(peer));
  made->MirrorHint();
  for (Control* child : control.TabSequence()) CreatePeers(*child, context);
  made->ChildMoved();
}

}  // namespace ui::win32
