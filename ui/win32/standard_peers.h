// Peers over the system's own controls: static text, push button, check box, edit field.
#pragma once
#include "control_peer.h"
#include "win32/handles.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/label.h"

namespace ui::win32 {

// Sized to its text, as labels are by default.
class LabelPeer : public ControlPeer {
 public:
  LabelPeer(Label& label, const PeerContext& context);
  void Changed(Property property) override;
  void Rescale() override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  void FitText();
};

class ButtonPeer : public ControlPeer {
 public:
  ButtonPeer(Button& button, const PeerContext& context);
  void Command(WORD code) override;
};

// The system's button with the picture beside its caption, as an icon so that the left-out
// colour lets the face show.
class BitButtonPeer : public ButtonPeer {
 public:
  BitButtonPeer(BitButton& button, const PeerContext& context);
  void Rescale() override;

 private:
  void MirrorGlyph();
  BitButton& button_;
  win::UniqueIcon icon_;
};

class CheckBoxPeer : public ControlPeer {
 public:
  CheckBoxPeer(CheckBox& box, const PeerContext& context);
  void Command(WORD code) override;
  void Changed(Property property) override;
};

// One line or, for a memo, several wrapped lines. Typed characters go through the
// control's key filter before the system control sees them.
class EditPeer : public ControlPeer {
 public:
  EditPeer(Edit& edit, const PeerContext& context);
  ~EditPeer() override;
  void Command(WORD code) override;

 private:
  static LRESULT CALLBACK Filter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  Edit& edit_;
};

}  // namespace ui::win32
