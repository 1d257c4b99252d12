// Something a form owns that has no place on screen: menus, timers, dialogs. It may
// have a peer like a control.
#pragma once
#include <memory>
#include <string>

#include "peer.h"

namespace ui {

class Form;

class Component {
 public:
  Component(Form& owner, std::string name);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  Form& Owner() const { return owner_; }
  Peer* GetPeer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }

 protected:
  void Notify(Property property) const {
    if (peer_) peer_->Changed(property);
  }

 private:
  Form& owner_;
  std::string name_;
  std::unique_ptr<Peer> peer_;
};

}  // namespace ui
