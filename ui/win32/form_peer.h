// A form's top-level window: its frame by border style, its menu bar, its client colour;
// the close box asks the form to close; moves by the user come back to the form. The
// form's units become the pixels of the window's monitor, and the window follows it to a
// monitor of another DPI.
#pragma once
#include "control_peer.h"
#include "win32/handles.h"
#include "ui/form.h"

namespace ui::win32 {

class FormPeer : public ControlPeer {
 public:
  FormPeer(Form& form, const PeerContext& context, HWND owner);
  void Changed(Property property) override;
  HBRUSH ControlColour(HDC dc) override;

  static DWORD StyleOf(BorderStyle border);
  static DWORD ExStyleOf(BorderStyle border);
  // What a form's frame, caption and menu bar add to its client area, in pixels at the DPI.
  static SIZE FramePixels(const Form& form, int dpi);
  // The DPI of the form's window; the primary monitor's before it is shown (it opens there).
  static int DpiOf(const Form& form);
  // The frame, caption and menu bar in the form's units, at its DPI.
  static FrameExtents FrameOf(const Form& form);
  void Rescale() override;
  int Dpi() const override { return dpi_; }
  // A key of an item of the form's menu bar, pressed in the form: the item chosen. True
  // when the key was one, so that it goes no further.
  bool TakeShortCut(const MSG& msg);

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // The window's rectangle in screen pixels for the form's bounds, at the DPI.
  RECT PixelRect(int dpi) const;
  void TakeIcons(int dpi);
  // In front, active and with the keyboard.
  void TakeKeyboard();

  Form& form_;
  // Kept here, as the system tells it (at creation, and with every change of monitor), so
  // that the controls follow the window's monitor and never a stale one.
  int dpi_;
  win::GdiObject<HBRUSH> face_;
  win::UniqueIcon smallIcon_, bigIcon_;
};

}  // namespace ui::win32
