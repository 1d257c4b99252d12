#include "speed_button_peer.h"

#include <windowsx.h>

#include "tool_glyph.h"
#include "ui/dpi.h"
#include "win32/handles.h"

namespace ui::win32 {

SpeedButtonPeer::SpeedButtonPeer(SpeedButton& button, const PeerContext& context)
    : ControlPeer(button, context), button_(button) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraSpeedButton", 0, CommonStyle(), L"", r.left, r.top, r.right - r.left, r.bottom - r.top,
            ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
}

void SpeedButtonPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (Hwnd() && (property == Property::Enabled || property == Property::Checked))
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

void SpeedButtonPeer::Rescale() {
  glyph_ = imaging::Picture();
  ControlPeer::Rescale();
}

const imaging::Picture& SpeedButtonPeer::GlyphFor(int side) {
  if (glyph_.Width() != side && button_.Glyph) {
    glyph_ = button_.Glyph(side);
    greyed_ = Greyed(glyph_);
  }
  return button_.Enabled() ? glyph_ : greyed_;
}

void SpeedButtonPeer::Paint() {
  win::PaintDc paint(Hwnd());
  RECT r;
  GetClientRect(Hwnd(), &r);
  FillRect(paint.Get(), &r, GetSysColorBrush(COLOR_BTNFACE));
  // Dragged off while pressed, an enabled button goes back to the raised edge; one that is Down()
  // stays sunken wherever the pointer is.
  const bool down = (pressed_ && hot_) || button_.Down();
  if (button_.Enabled() && (hot_ || pressed_ || button_.Down()))
    DrawEdge(paint.Get(), &r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  if (!button_.Glyph) return;
  const int side = Px(kToolGlyphUnits);
  const imaging::Picture& glyph = GlyphFor(side);
  DrawGlyph(paint.Get(), glyph, r, down ? 1 : 0);
}

LRESULT SpeedButtonPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_MOUSEMOVE: {
      RECT r;
      GetClientRect(Hwnd(), &r);
      const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) != FALSE;
      if (inside != hot_) {
        hot_ = inside;
        InvalidateRect(Hwnd(), nullptr, TRUE);
      }
      // Tracking ends with each WM_MOUSELEAVE, so it is requested again on moves. While pressed,
      // the capture delivers moves from outside as well, and the hit test above keeps hot_ right.
      if (inside && !pressed_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Hwnd(), 0};
        TrackMouseEvent(&track);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      hot_ = false;
      InvalidateRect(Hwnd(), nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = hot_ = true;
      SetCapture(Hwnd());
      InvalidateRect(Hwnd(), nullptr, TRUE);
      return 0;
    case WM_LBUTTONUP: {
      // Taken before pressed_ is cleared: a release is a click only if the press began here and
      // the pointer is still inside.
      const bool click = pressed_ && hot_;
      pressed_ = false;
      if (GetCapture() == Hwnd()) ReleaseCapture();
      InvalidateRect(Hwnd(), nullptr, TRUE);
      if (click) button_.Click();
      return 0;
    }
    default: return ControlPeer::Handle(msg, wp, lp);
  }
}

}  // namespace ui::win32
