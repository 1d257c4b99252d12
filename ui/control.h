// A control: a rectangle inside its parent with a caption, enabled and visible states and
// a tab position. Children register with their parent when they are made; they are
// fields of the form that holds them, declared after their parent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "geometry.h"
#include "peer.h"
#include "peer_factory.h"

namespace ui {

enum class Align { None, Top, Bottom, Right, Client };

// Which edges of the parent a control keeps its distance to. Top alone: the control holds
// its horizontal place in proportion to the parent's width.
struct Anchors {
  bool left = true, top = true, right = false, bottom = false;
};

class Control {
 public:
  Control(Control* parent, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }

  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds);
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetWidth(int width) { SetBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
  void SetHeight(int height) { SetBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text);

  // Shown beside the pointer when it rests on the control; none when empty.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }
  // Children in tab order (those without one last, in the order they were made).
  std::vector<Control*> TabSequence() const;

  // The width and height are the screen's own pixels, not design units: a control that
  // shows a capture as it is. Its place is in units like every other control's.
  bool RealPixelSize() const { return realPixelSize_; }
  void SetRealPixelSize(bool on) { realPixelSize_ = on; }

  Align GetAlign() const { return align_; }
  void SetAlign(Align align);
  const Anchors& GetAnchors() const { return anchors_; }
  void SetAnchors(const Anchors& anchors) { anchors_ = anchors; }

  // Inside space of the control, where its children sit.
  virtual Size ClientSize() const { return {bounds_.width, bounds_.height}; }
  // Room that aligned children leave free at each edge of the client area (a panel's border).
  virtual int AlignMargin() const { return 0; }

  Peer* GetPeer() const { return peer_.get(); }
  // The peer of this kind of control, from the factory's overload for it. Every kind
  // overrides it with this same line, so that the overload of its exact kind is chosen.
  virtual std::unique_ptr<Peer> MakePeer(PeerFactory& factory) { return factory.Make(*this); }
  void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }

 protected:
  void Notify(Property property) const {
    if (peer_) peer_->Changed(property);
  }
  // Places aligned and anchored children after the client area went from `before` to now.
  void LayOutChildren(Size before);
  // New bounds for a client area that stays as it was: nothing inside moves.
  void SetBoundsKeepingChildren(const Bounds& bounds);

 private:
  void AddChild(Control* child) { children_.push_back(child); }
  void RemoveChild(Control* child);
  void Anchor(Size before, Size now);

  std::string name_;
  Control* parent_;
  std::vector<Control*> children_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool realPixelSize_ = false;
  std::string text_;
  std::string hint_;
  int tabOrder_ = -1;
  Align align_ = Align::None;
  Anchors anchors_;
  // Where a control anchored to neither side stood, and in how wide a parent: its
  // horizontal centre keeps that proportion.
  int originCentre_ = -1;
  int originParentWidth_ = 0;
  std::unique_ptr<Peer> peer_;
};

}  // namespace ui
