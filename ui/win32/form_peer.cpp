#include "form_peer.h"

#include "win32/wide_string.h"
#include "ui/dispatch.h"
#include "ui/menu.h"
#include "win32_backend.h"

namespace ui::win32 {

using win::Wide;

DWORD FormPeer::StyleOf(BorderStyle border) {
  switch (border) {
    case BorderStyle::Single: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    case BorderStyle::SingleCloseOnly: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    case BorderStyle::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD FormPeer::ExStyleOf(BorderStyle border) {
  return WS_EX_CONTROLPARENT | (border == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

FormPeer::FormPeer(Form& form, Win32Backend& backend, HWND owner)
    : ControlPeer(form, backend), form_(form), face_(CreateSolidBrush(FaceColour(form.Colour()))) {
  const Bounds& b = form.GetBounds();
  CreateOwn(win::Wide(form.ClassName()).c_str(), ExStyleOf(form.Border()), StyleOf(form.Border()), win::Wide(form.Caption()),
            b.left, b.top, b.width, b.height, owner, nullptr);
}

HBRUSH FormPeer::ControlColour(HDC dc) {
  SetBkColor(dc, FaceColour(form_.Colour()));
  return face_.Get();
}

void FormPeer::Changed(Property property) {
  if (syncing_ || !Hwnd()) return;
  switch (property) {
    case Property::Bounds: {
      const Bounds& b = form_.GetBounds();
      SetWindowPos(Hwnd(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::Visible:
      ShowWindow(Hwnd(), form_.Visible() ? SW_SHOW : SW_HIDE);
      if (form_.Visible()) SetForegroundWindow(Hwnd());
      break;
    default: ControlPeer::Changed(property);
  }
}

LRESULT FormPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE: Dispatch([this] { form_.Close(); }); return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(Hwnd(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, face_.Get());
      return 1;
    }
    case WM_COMMAND:
      if (lp == 0 && HIWORD(wp) == 0) {
        backend_.MenuCommand(LOWORD(wp));
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      // The user moved the window: the form takes its new place.
      RECT r;
      GetWindowRect(Hwnd(), &r);
      syncing_ = true;
      form_.SetBounds({r.left, r.top, r.right - r.left, r.bottom - r.top});
      syncing_ = false;
      break;
    }
    default: break;
  }
  return ControlPeer::Handle(msg, wp, lp);
}

}  // namespace ui::win32
