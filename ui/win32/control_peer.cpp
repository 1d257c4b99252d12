#include "control_peer.h"

#include <commctrl.h>

#include "ui/dpi.h"
#include "ui/repaint_batch.h"
#include "win32/wide_string.h"
#include "primary_dpi.h"

namespace ui::win32 {

using win::Wide;

// Null when the parent has no ControlPeer. CommonStyle adds WS_CHILD, and Windows makes no child
// window without a parent, so the parent's window must exist first.
HWND ControlPeer::ParentHwnd() const {
  if (!control_.Parent()) return nullptr;
  auto* parent = dynamic_cast<ControlPeer*>(control_.Parent()->GetPeer());
  return parent ? parent->Hwnd() : nullptr;
}

int ControlPeer::Dpi() const {
  const Control* root = &control_;
  while (root->Parent()) root = root->Parent();
  if (root != &control_)
    if (const auto* form = dynamic_cast<const ControlPeer*>(root->GetPeer())) return form->Dpi();
  return PrimaryDpi();
}

int ControlPeer::Px(int units) const { return ToPixels(units, Dpi()); }

HFONT ControlPeer::Font() const { return context_.fonts.Font(Dpi()); }

RECT ControlPeer::UnscrolledPlace() const {
  const Bounds& b = control_.GetBounds();
  const int dpi = Dpi();
  const int left = ToPixels(b.left, dpi), top = ToPixels(b.top, dpi);
  // Otherwise both edges are converted rather than the width, so a control ending at unit 15 meets
  // a neighbour starting at 15 without gap or overlap. A real pixel size is kept and only the
  // place scales.
  if (control_.RealPixelSize()) return {left, top, left + b.width, top + b.height};
  return {left, top, ToPixels(b.left + b.width, dpi), ToPixels(b.top + b.height, dpi)};
}

RECT ControlPeer::PlaceInParent() const {
  POINT origin{0, 0};
  if (control_.Parent())
    if (auto* parent = dynamic_cast<ControlPeer*>(control_.Parent()->GetPeer())) origin = parent->ChildOrigin();
  RECT r = UnscrolledPlace();
  OffsetRect(&r, -origin.x, -origin.y);
  return r;
}

DWORD ControlPeer::CommonStyle() const {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (control_.Visible()) style |= WS_VISIBLE;
  if (!control_.Enabled()) style |= WS_DISABLED;
  return style;
}

void ControlPeer::CreateSystemControl(const wchar_t* className, DWORD exStyle, DWORD style) {
  const RECT r = PlaceInParent();
  CreateSystem(className, exStyle, style | CommonStyle(), win::Wide(control_.Caption()), r.left, r.top, r.right - r.left,
               r.bottom - r.top, ParentHwnd(), context_.controlIds.Next());
  SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  systemFont_ = true;
}

void ControlPeer::MirrorHint() {
  if (!Hwnd() || (control_.Hint().empty() && !tip_)) return;
  if (!tip_) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                           0, GetAncestor(Hwnd(), GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return;
  }
  std::wstring text = win::Wide(control_.Hint());
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(Hwnd());
  tool.uId = reinterpret_cast<UINT_PTR>(Hwnd());
  tool.lpszText = text.data();
  // The tool is found by hwnd and uId, so the old text goes before the new one is added, and an
  // emptied hint is just removed.
  SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ControlPeer::Rescale() {
  if (!Hwnd()) return;
  Reposition();
  if (systemFont_) SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ControlPeer::Reposition() {
  const RECT r = PlaceInParent();
  SetWindowPos(Hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlPeer::MirrorText() {
  const std::wstring text = win::Wide(control_.Caption());
  // Setting equal text again would make an edit box report a change and lose its caret position.
  if (WindowText(Hwnd()) != text) SetWindowTextW(Hwnd(), text.c_str());
}

// The lambda queued by MirrorEnabled holds this, so it must not outlive the peer.
ControlPeer::~ControlPeer() { ForgetRepaint(this); }

void ControlPeer::MirrorEnabled() {
  RequestRepaint(this, [this] {
    // Read when this runs, not when it was asked for: off and on again finds both states equal and
    // makes no call.
    const bool enabled = control_.Enabled();
    if ((IsWindowEnabled(Hwnd()) != FALSE) != enabled) EnableWindow(Hwnd(), enabled);
  });
}

void ControlPeer::Changed(Property property) {
  if (syncing_ || !Hwnd()) return;
  switch (property) {
    case Property::Bounds:
      Reposition();
      if (control_.Parent())
        if (auto* parent = dynamic_cast<ControlPeer*>(control_.Parent()->GetPeer())) parent->ChildMoved();
      break;
    case Property::Visible: ShowWindow(Hwnd(), control_.Visible() ? SW_SHOWNA : SW_HIDE); break;
    case Property::Enabled: MirrorEnabled(); break;
    case Property::Text: MirrorText(); break;
    case Property::Hint: MirrorHint(); break;
    default: break;
  }
}

}  // namespace ui::win32
