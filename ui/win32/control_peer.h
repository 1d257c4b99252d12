// What every control's native window does alike: it mirrors the control's place, size,
// visibility, enabled state and text, without echoing what it was just told. Places and
// sizes are the control's design units mapped to the pixels of the window's monitor.
#pragma once
#include "native_window.h"
#include "peer_context.h"
#include "ui/control.h"
#include "ui/peer.h"

namespace ui::win32 {

class ControlPeer : public Peer, public NativeWindow {
 public:
  ControlPeer(Control& control, const PeerContext& context) : control_(control), context_(context) {}
  ~ControlPeer() override;
  void Changed(Property property) override;
  Control& GetControl() const { return control_; }

  // Where this window's children sit in its client area: a scrolled box moves them.
  virtual POINT ChildOrigin() const { return {0, 0}; }
  // A child moved or changed size (a scroll box fits its scroll bars to it).
  virtual void ChildMoved() {}
  // Puts the window at the control's place, taking the parent's origin into account.
  void Reposition();
  // The control's rectangle in pixels of the parent's client area, before any scrolling.
  RECT UnscrolledPlace() const;
  // The window's monitor changed DPI: place, size, font and what is drawn follow.
  virtual void Rescale();

  // The DPI of the monitor the control's window is on (its form's).
  virtual int Dpi() const;
  int Px(int units) const;
  // The control's hint as a tooltip when the pointer rests on it.
  void MirrorHint();

 protected:
  HWND ParentHwnd() const;
  RECT PlaceInParent() const;
  DWORD CommonStyle() const;
  // Creates the window of a system control with the common style added, sets the font.
  void CreateSystemControl(const wchar_t* className, DWORD exStyle, DWORD style);
  HFONT Font() const;
  void MirrorText();
  // The window takes the control's enabled state once the handler ends: a command that
  // turns the tools off and on again without giving the user a moment in between costs
  // the system nothing.
  void MirrorEnabled();

  Control& control_;
  PeerContext context_;
  bool syncing_ = false;  // the state is being taken from the window: no echo
  bool systemFont_ = false;  // a system control that draws its text in the design font
  HWND tip_ = nullptr;       // owned by the form's window, which destroys it
};

}  // namespace ui::win32
