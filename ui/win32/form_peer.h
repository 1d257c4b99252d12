// A form's top-level window: its frame by border style, its menu bar, its client colour;
// the close box asks the form to close; moves by the user come back to the form.
#pragma once
#include "control_peer.h"
#include "win32/handles.h"
#include "ui/form.h"

namespace ui::win32 {

class FormPeer : public ControlPeer {
 public:
  FormPeer(Form& form, Win32Backend& backend, HWND owner);
  void Changed(Property property) override;
  HBRUSH ControlColour(HDC dc) override;

  static DWORD StyleOf(BorderStyle border);
  static DWORD ExStyleOf(BorderStyle border);

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Form& form_;
  win::GdiObject<HBRUSH> face_;
};

}  // namespace ui::win32
