// Peers of the containers: panel, scroll box and radio group.
#pragma once
#include <memory>
#include <vector>

#include "control_peer.h"
#include "win32/handles.h"
#include "ui/panel.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"

namespace ui::win32 {

// Painted face with a lowered inner bevel; its children's static texts take its colour.
class PanelPeer : public ControlPeer {
 public:
  PanelPeer(Panel& panel, const PeerContext& context);
  void Changed(Property property) override;
  HBRUSH ControlColour(HDC dc) override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Panel& panel_;
  win::GdiObject<HBRUSH> face_;
  imaging::Picture greyed_;  // the disabled picture at the side last drawn
};

// A sunken box that shows scroll bars when its children reach beyond it, and moves
// them as it scrolls.
class ScrollBoxPeer : public ControlPeer {
 public:
  ScrollBoxPeer(ScrollBox& box, const PeerContext& context);
  POINT ChildOrigin() const override { return origin_; }
  void ChildMoved() override { FitScrollBars(); }
  void Changed(Property property) override;
  void Rescale() override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FitScrollBars();
  SIZE ContentPixels() const;
  void ScrollTo(int x, int y);
  int Track(int bar, WORD request, int position) const;
  ScrollBox& box_;
  POINT origin_{0, 0};
};

// A group box with one radio button per item; the buttons do not check themselves, the
// control's selection does.
class RadioGroupPeer : public ControlPeer {
 public:
  RadioGroupPeer(RadioGroup& group, const PeerContext& context);
  void Changed(Property property) override;
  void Rescale() override;

 private:
  void LayOutItems();
  void MirrorSelection();
  RadioGroup& group_;
  std::unique_ptr<NativeWindow> frame_;
  std::vector<std::unique_ptr<NativeWindow>> items_;
};

// A plain window for a control without a native form of its own.
class PlainPeer : public ControlPeer {
 public:
  PlainPeer(Control& control, const PeerContext& context);
};

}  // namespace ui::win32
