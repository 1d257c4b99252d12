// What every control's native window does alike: it mirrors the control's place, size,
// visibility, enabled state and text, without echoing what it was just told.
#pragma once
#include "native_window.h"
#include "ui/control.h"
#include "ui/peer.h"

namespace ui::win32 {

class Win32Backend;

class ControlPeer : public Peer, public NativeWindow {
 public:
  ControlPeer(Control& control, Win32Backend& backend) : control_(control), backend_(backend) {}
  void Changed(Property property) override;
  Control& GetControl() const { return control_; }

  // Where this window's children sit in its client area: a scrolled box moves them.
  virtual POINT ChildOrigin() const { return {0, 0}; }
  // A child moved or changed size (a scroll box fits its scroll bars to it).
  virtual void ChildMoved() {}
  // Puts the window at the control's place, taking the parent's origin into account.
  void Reposition();

 protected:
  HWND ParentHwnd() const;
  RECT PlaceInParent() const;
  DWORD CommonStyle() const;
  // Creates the window of a system control with the common style added, sets the font.
  void CreateSystemControl(const wchar_t* className, DWORD exStyle, DWORD style);
  void MirrorText();

  Control& control_;
  Win32Backend& backend_;
  bool syncing_ = false;  // the state is being taken from the window: no echo
};

}  // namespace ui::win32
