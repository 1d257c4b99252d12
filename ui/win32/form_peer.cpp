#include "form_peer.h"

#include <optional>

#include "win32/hot_keys.h"
#include "win32/notification_message.h"
#include "win32/wide_string.h"
#include "ui/dispatch.h"
#include "ui/dpi.h"
#include "ui/menu.h"
#include "dialog_placement.h"
#include "image_peer.h"
#include "virtual_key.h"
#include "primary_dpi.h"
#include "ui/scope_exit.h"

namespace ui::win32 {

using win::Wide;

DWORD FormPeer::StyleOf(BorderStyle border) {
  switch (border) {
    case BorderStyle::Single:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    case BorderStyle::SingleCloseOnly: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    case BorderStyle::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD FormPeer::ExStyleOf(BorderStyle border) {
  return WS_EX_CONTROLPARENT | (border == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

SIZE FormPeer::FramePixels(const Form& form, int dpi) {
  RECT r{0, 0, 100, 100};
  AdjustWindowRectExForDpi(&r, StyleOf(form.Border()), form.Menu() != nullptr, ExStyleOf(form.Border()),
                           static_cast<UINT>(dpi));
  return {(r.right - r.left) - 100, (r.bottom - r.top) - 100};
}

int FormPeer::DpiOf(const Form& form) {
  if (const auto* peer = dynamic_cast<const FormPeer*>(form.GetPeer()); peer && peer->Hwnd()) return peer->Dpi();
  return PrimaryDpi();
}

FrameExtents FormPeer::FrameOf(const Form& form) {
  const int dpi = DpiOf(form);
  const SIZE frame = FramePixels(form, dpi);
  return {ToUnits(frame.cx, dpi), ToUnits(frame.cy, dpi)};
}

namespace {

// Every peer of the control's children, and of theirs, follows a change of DPI.
void RescaleChildren(Control& control) {
  for (Control* child : control.Children()) {
    if (auto* peer = dynamic_cast<ControlPeer*>(child->GetPeer())) peer->Rescale();
    RescaleChildren(*child);
  }
}

}  // namespace

FormPeer::FormPeer(Form& form, const PeerContext& context, HWND owner)
    : ControlPeer(form, context),
      form_(form),
      dpi_(PrimaryDpi()),
      face_(CreateSolidBrush(FaceColour(form.Colour()))) {
  const RECT r = PixelRect(dpi_);
  CreateOwn(win::Wide(form.ClassName()).c_str(), ExStyleOf(form.Border()), StyleOf(form.Border()),
            win::Wide(form.Caption()), r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr);
  // Made on another monitor than the primary one: its own DPI, and its size for it.
  if (const UINT dpi = GetDpiForWindow(Hwnd()); dpi != 0 && static_cast<int>(dpi) != dpi_) {
    dpi_ = static_cast<int>(dpi);
    Changed(Property::Bounds);
  }
  TakeIcons(dpi_);
}

RECT FormPeer::PixelRect(int dpi) const {
  // The client area scales; the frame, caption and menu bar are the system's at the DPI.
  const Bounds& b = form_.GetBounds();
  const Size client = form_.ClientSize();
  const SIZE frame = FramePixels(form_, dpi);
  const int left = ToPixels(b.left, dpi), top = ToPixels(b.top, dpi);
  return {left, top, left + ToPixels(client.width, dpi) + frame.cx, top + ToPixels(client.height, dpi) + frame.cy};
}

void FormPeer::TakeIcons(int dpi) {
  // The program's icon at the sizes the system asks for at this DPI, not one stretched.
  const auto load = [dpi](int metric) {
    const int size = GetSystemMetricsForDpi(metric, static_cast<UINT>(dpi));
    return win::LoadProgramIcon(size, size);
  };
  // The window lets go of the old icons before they are destroyed.
  win::UniqueIcon small = load(SM_CXSMICON), big = load(SM_CXICON);
  if (small) SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  if (big) SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  smallIcon_ = std::move(small);
  bigIcon_ = std::move(big);
}

void FormPeer::Rescale() {
  TakeIcons(Dpi());
  RescaleChildren(form_);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

HBRUSH FormPeer::ControlColour(HDC dc) {
  SetBkColor(dc, FaceColour(form_.Colour()));
  return face_.Get();
}

void FormPeer::Changed(Property property) {
  if (syncing_ || !Hwnd()) return;
  switch (property) {
    case Property::Bounds: {
      const RECT r = PixelRect(Dpi());
      SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::Visible:
      if (form_.Visible()) BringOntoAMonitor(Hwnd());
      ShowWindow(Hwnd(), form_.Visible() ? SW_SHOW : SW_HIDE);
      if (form_.Visible()) {
        TakeKeyboard();
        // Painted whole before the handler that showed it goes on: a window coming back
        // after a capture shows at once, rather than one control per turn of the loop.
        RedrawWindow(Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      }
      break;
    case Property::Front:
      // A window brought forward from its task-bar button is given back its place first.
      if (IsIconic(Hwnd())) ShowWindow(Hwnd(), SW_RESTORE);
      BringWindowToTop(Hwnd());
      TakeKeyboard();
      break;
    default: ControlPeer::Changed(property);
  }
}

void FormPeer::TakeKeyboard() {
  TakeMessageTimeNow(Hwnd());
  SetForegroundWindow(Hwnd());
  // A window the system still counts as the foreground one from before it was hidden gets
  // no new activation, and so no focus: without it the keys, F10 among them, go nowhere
  // until the window is clicked.
  const HWND focus = GetFocus();
  if (focus != Hwnd() && !IsChild(Hwnd(), focus)) SetFocus(Hwnd());
}


bool FormPeer::TakeShortCut(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !form_.Menu()) return false;
  const Key key = KeyOf(msg.wParam);
  if (key == Key::None || GetKeyState(VK_MENU) < 0) return false;
  const ShortCut shortCut{key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0};
  wchar_t focusClass[16] = {};
  const bool inEdit = GetClassNameW(GetFocus(), focusClass, 16) && lstrcmpiW(focusClass, L"Edit") == 0;
  // A picture that has the keyboard takes the tools' letters, or, while a text is typed
  // on it, the characters as a text box does.
  const auto* picture = dynamic_cast<ImagePeer*>(NativeWindow::OwnFrom(GetFocus()));
  const bool typing = picture && picture->TakesText();
  // The keyboard's repeats of a key held down choose only an item that repeats.
  const bool repeat = (msg.lParam & (1 << 30)) != 0;
  bool taken = false;
  Dispatch([&] {
    taken = form_.Menu()->ShortCutPressed(shortCut, repeat, inEdit || typing, picture && !typing);
  });
  return taken;
}

namespace {

// The shell's report of the mouse over the icon (its message number), as the forms take
// it; other reports (a balloon, a key) are none of theirs.
std::optional<IconEvent> IconEventOf(UINT mouse) {
  using Action = IconEvent::Action;
  switch (mouse) {
    case WM_MOUSEMOVE: return IconEvent{Action::Move, MouseButton::Left};
    case WM_LBUTTONDOWN: return IconEvent{Action::Press, MouseButton::Left};
    case WM_RBUTTONDOWN: return IconEvent{Action::Press, MouseButton::Right};
    case WM_MBUTTONDOWN: return IconEvent{Action::Press, MouseButton::Middle};
    case WM_LBUTTONUP: return IconEvent{Action::Release, MouseButton::Left};
    case WM_RBUTTONUP: return IconEvent{Action::Release, MouseButton::Right};
    case WM_MBUTTONUP: return IconEvent{Action::Release, MouseButton::Middle};
    case WM_LBUTTONDBLCLK: return IconEvent{Action::DoubleClick, MouseButton::Left};
    case WM_RBUTTONDBLCLK: return IconEvent{Action::DoubleClick, MouseButton::Right};
    case WM_MBUTTONDBLCLK: return IconEvent{Action::DoubleClick, MouseButton::Middle};
    default: return std::nullopt;
  }
}

// The message the shell sends every top-level window when it makes the task bar anew.
UINT TaskbarCreated() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

}  // namespace

LRESULT FormPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == TaskbarCreated() && msg != 0) {
    if (form_.OnTaskbarCreated) Dispatch([this] { form_.OnTaskbarCreated(); });
    return 0;
  }
  switch (msg) {
    case WM_CLOSE: Dispatch([this] { form_.Close(); }); return 0;
    case WM_SYSCOMMAND: {
      // The whole value is compared: the system's own variants are left to it.
      bool handled = false;
      if (wp == SC_MINIMIZE && form_.OnMinimize) Dispatch([&] { handled = form_.OnMinimize(); });
      if (handled) return 0;
      break;
    }
    case win::kIconMessage:
      if (const auto event = IconEventOf(LOWORD(lp)); event && form_.OnIcon)
        Dispatch([this, e = *event] { form_.OnIcon(e); });
      return 0;
    case WM_HOTKEY:
      // The program's keys registered with the system: the capture key and the recording key.
      if (wp == win::kRecordKeyId) {
        if (form_.OnRecordKey) Dispatch([this] { form_.OnRecordKey(); });
      } else if (form_.OnCaptureKey) {
        Dispatch([this] { form_.OnCaptureKey(); });
      }
      return 0;
    case WM_INITMENUPOPUP:
      if (!HIWORD(lp) && form_.Menu()) {
        if (auto* bar = dynamic_cast<MenuBarPeer*>(form_.Menu()->GetPeer())) {
          if (MenuItem* opening = bar->ItemOpening(reinterpret_cast<HMENU>(wp))) opening->Click();
        }
      }
      return 0;
    case WM_DISPLAYCHANGE:
      if (IsWindowVisible(Hwnd())) BringOntoAMonitor(Hwnd());
      break;
    case WM_ENDSESSION:
      if (wp && form_.OnEndSession) Dispatch([this] { form_.OnEndSession(); });
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(Hwnd(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, face_.Get());
      return 1;
    }
    case WM_COMMAND:
      if (lp == 0 && HIWORD(wp) == 0) {
        // Enter and Escape, as the dialog manager reports them: no menu item has these ids.
        if (LOWORD(wp) == IDOK) {
          Dispatch([this] { form_.EnterPressed(); });
        } else if (LOWORD(wp) == IDCANCEL) {
          Dispatch([this] { form_.EscapePressed(); });
        } else {
          context_.menuIds.Choose(LOWORD(wp));
        }
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      // The user moved the window: the form takes its new place, in units. A minimised
      // window keeps the place it will come back to.
      if (IsIconic(Hwnd())) break;
      const int dpi = Dpi();
      RECT r, client;
      GetWindowRect(Hwnd(), &r);
      GetClientRect(Hwnd(), &client);
      const FrameExtents frame = FrameOf(form_);
      {
        const auto syncing = ui::FlagFor(syncing_);
        form_.SetBounds({ToUnits(r.left, dpi), ToUnits(r.top, dpi), ToUnits(client.right, dpi) + frame.width,
                         ToUnits(client.bottom, dpi) + frame.height});
      }
      break;
    }
    case WM_GETDPISCALEDSIZE: {
      // The size on the other monitor is the same units at its DPI, not this one stretched.
      const RECT r = PixelRect(static_cast<int>(wp));
      *reinterpret_cast<SIZE*>(lp) = {r.right - r.left, r.bottom - r.top};
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Another monitor: the system's suggested rectangle, and everything inside at the new
      // DPI (fonts, places, pictures of our own design). The client area keeps its units
      // while the frame around it becomes the new monitor's.
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      const FrameExtents before = FrameOf(form_);
      dpi_ = LOWORD(wp);
      {
        const auto syncing = ui::FlagFor(syncing_);
        form_.FrameChanged(before);
      }
      Rescale();
      SetWindowPos(Hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default: break;
  }
  return ControlPeer::Handle(msg, wp, lp);
}

}  // namespace ui::win32
