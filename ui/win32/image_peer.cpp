/*
 * Draws an Image in a child window and turns window messages into calls on it: presses, moves,
 * keys and typed text. PictureRect decides where the picture lies; InvalidateChanged and Paint
 * both use it, so the strips invalidated match what is drawn. PictureFor keeps artwork drawn at
 * the current size in drawn_, usable while drawnValid_ is set. The mouse is captured from press to
 * release, and releasing_ tells the control's own letting go from a loss of the capture.
 */
#include "image_peer.h"

#include <windowsx.h>

#include <cstdint>
#include <vector>

#include "win32/handles.h"
#include "picture_dib.h"
#include "ui/dpi.h"
#include "ui/scope_exit.h"
#include "virtual_key.h"
#include "win32/wide_string.h"

namespace ui::win32 {

namespace {

MouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MouseButton::Middle;
    default: return MouseButton::Left;
  }
}

const wchar_t* CursorId(Cursor cursor) {
  switch (cursor) {
    case Cursor::Crosshair: return MAKEINTRESOURCEW(32515);  // IDC_CROSS
    case Cursor::No: return MAKEINTRESOURCEW(32648);         // IDC_NO
    case Cursor::Default: break;
  }
  return MAKEINTRESOURCEW(32512);  // IDC_ARROW
}

}  // namespace

ImagePeer::ImagePeer(Image& image, const PeerContext& context) : ControlPeer(image, context), image_(image) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraImage", 0, CommonStyle(), L"", r.left, r.top, r.right - r.left, r.bottom - r.top, ParentHwnd(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
}

void ImagePeer::Changed(Property property) {
  if (!Hwnd()) return;
  if (property == Property::Picture) {
    InvalidateChanged();
    return;
  }
  if (property == Property::Cursor) {
    // The pointer changes at once when it is over the control, not at the next move.
    POINT p;
    GetCursorPos(&p);
    if (WindowFromPoint(p) == Hwnd()) SetCursor(LoadCursorW(nullptr, CursorId(image_.GetCursor())));
    return;
  }
  if (property == Property::Keyboard) {
    SetFocus(Hwnd());
    return;
  }
  ControlPeer::Changed(property);
  // A stretched picture changes its scale with the size, so all of it has to be painted again, not
  // only the area uncovered.
  if (property == Property::Bounds) InvalidateRect(Hwnd(), nullptr, FALSE);
}

RECT ImagePeer::PictureRect(const imaging::Picture& held) const {
  RECT client;
  GetClientRect(Hwnd(), &client);
  if (image_.Stretch()) return client;
  // At its own size: the picture's pixels as they are, or its units at the DPI.
  const bool pixels = image_.RealPixelSize();
  return {0, 0, pixels ? held.Width() : Px(held.Width()), pixels ? held.Height() : Px(held.Height())};
}

void ImagePeer::InvalidateChanged() {
  const imaging::Picture* held = image_.Shown();
  if (image_.WhollyChanged() || !held || held->Empty() || image_.ChangedAreas().empty()) {
    drawnValid_ = false;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    return;
  }
  // Only the strips that changed (a rubber band's old and new outline), mapped onto the
  // control, with a pixel to spare for the stretch's filter.
  const RECT to = PictureRect(*held);
  const double sx = static_cast<double>(to.right - to.left) / held->Width();
  const double sy = static_cast<double>(to.bottom - to.top) / held->Height();
  // For a picture 200 wide drawn 300 wide, columns 10 to 20 map to 15 to 30 and are widened to 13
  // to 33. The cast drops the fraction, so the right and bottom edges get one pixel more than the
  // others.
  for (const imaging::Rect& a : image_.ChangedAreas()) {
    const RECT r{to.left + static_cast<LONG>(a.left * sx) - 2, to.top + static_cast<LONG>(a.top * sy) - 2,
                 to.left + static_cast<LONG>(a.right * sx) + 3, to.top + static_cast<LONG>(a.bottom * sy) + 3};
    InvalidateRect(Hwnd(), &r, FALSE);
  }
}

void ImagePeer::Rescale() {
  drawnValid_ = false;
  ControlPeer::Rescale();
}

int ImagePeer::Units(int pixels) const { return image_.RealPixelSize() ? pixels : ToUnits(pixels, Dpi()); }

const imaging::Picture& ImagePeer::PictureFor(const imaging::Picture& held, int width, int height) {
  const Image::Artwork& artwork = image_.GetArtwork();
  // Without artwork, at the picture's own size or for an empty target, the held picture does as it
  // is. Otherwise the result refers to drawn_, so it holds only until the next call that draws
  // anew.
  if (!artwork || (width == held.Width() && height == held.Height()) || width <= 0 || height <= 0) return held;
  if (!drawnValid_ || drawn_.Width() != width || drawn_.Height() != height) {
    drawn_ = artwork(width, height);
    drawnValid_ = true;
  }
  return drawn_;
}

void ImagePeer::PaintTransparent(HDC dc, const imaging::Picture& picture, const RECT& to) {
  // The bottom-left pixel's colour is left out.
  const imaging::Colour key = picture.GetPixel(0, picture.Height() - 1);
  // The guard is declared last and so destroyed first: the bitmap must be out of the DC before it
  // can be deleted.
  win::MemoryDc memory(dc);
  win::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, picture.Width(), picture.Height()));
  win::SelectGuard select(memory.Get(), bitmap.Get());
  const RECT whole{0, 0, picture.Width(), picture.Height()};
  DrawPicture(memory.Get(), picture, whole);
  TransparentBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory.Get(), 0, 0, picture.Width(),
                 picture.Height(), static_cast<UINT>(key));
}

namespace {

// The rectangles of the part of the window to be painted (a band's outlines are a few
// thin strips, whose bounding box would be most of the picture), or none when they are
// too many to be worth it.
std::vector<RECT> UpdateRectangles(HWND hwnd) {
  constexpr DWORD kMost = 32;
  const win::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  if (GetUpdateRgn(hwnd, region.Get(), FALSE) == ERROR) return {};
  // The first call, without a buffer, gives the size needed, header included; the second fills it.
  const DWORD size = GetRegionData(region.Get(), 0, nullptr);
  std::vector<std::uint8_t> data(size);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (size == 0 || GetRegionData(region.Get(), size, header) != size || header->rdh.nCount > kMost) return {};
  const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
  return {rects, rects + header->rdh.nCount};
}

}  // namespace

void ImagePeer::Paint() {
  // Read before PaintDc is made, since BeginPaint marks the window as painted and leaves no update
  // region to ask for.
  const std::vector<RECT> parts = UpdateRectangles(Hwnd());
  win::PaintDc paint(Hwnd());
  RECT client;
  GetClientRect(Hwnd(), &client);
  const imaging::Picture* held = image_.Shown();
  const RECT to = held ? PictureRect(*held) : client;
  const imaging::Picture* picture = held ? &PictureFor(*held, to.right - to.left, to.bottom - to.top) : nullptr;
  if (!image_.Transparent()) {
    // What the picture leaves uncovered shows the parent's face.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The two strips meet without overlap: for a client of 300 by 200 and a picture of 200 by 150,
    // right covers columns 200 to 300 at full height, and below covers columns 0 to 200 from row
    // 150 to 200. A stretched picture leaves both empty.
    RECT right{to.right, 0, client.right, client.bottom}, below{0, to.bottom, to.right, client.bottom};
    if (!picture) right = client;
    FillRect(paint.Get(), &right, face);
    FillRect(paint.Get(), &below, face);
  }
  if (!picture) return;
  if (image_.Transparent()) {
    PaintTransparent(paint.Get(), *picture, to);
  } else {
    if (parts.empty()) DrawPicture(paint.Get(), *picture, to, &paint.Area());
    for (const RECT& part : parts) DrawPicture(paint.Get(), *picture, to, &part);
  }
}

void ImagePeer::Press(UINT msg, LPARAM lp) {
  if (image_.TakesKeys && GetFocus() != Hwnd()) SetFocus(Hwnd());
  SetCapture(Hwnd());
  const int x = Units(GET_X_LPARAM(lp)), y = Units(GET_Y_LPARAM(lp));
  // Windows sends WM_LBUTTONDBLCLK in place of the second press, so it counts as a press as well:
  // the release that follows then has its MouseDown, and DoubleClick comes in between.
  image_.MouseDown(msg == WM_LBUTTONDBLCLK ? MouseButton::Left : ButtonOf(msg), x, y);
  if (msg == WM_LBUTTONDBLCLK) image_.DoubleClick(x, y);
}

void ImagePeer::Typed(wchar_t unit) {
  // A character beyond U+FFFF comes as two WM_CHAR messages. For U+1F600 the first, 0xD83D, is
  // kept; the second, 0xDE00, joins it and both are sent as one text. A second half without a
  // first is dropped, and a first half followed by anything else is forgotten.
  if (unit >= 0xD800 && unit < 0xDC00) {
    highSurrogate_ = unit;
    return;
  }
  // Control characters other than Enter, backspace and 0x16 leave this empty, and nothing is sent.
  std::wstring typed;
  if (unit >= 0xDC00 && unit < 0xE000) {
    if (highSurrogate_ == 0) return;
    typed = {highSurrogate_, unit};
  } else if (unit == L'\r') {
    typed = L"\n";
  } else if (unit >= L' ' || unit == L'\b' || unit == 0x16) {
    typed = std::wstring(1, unit);
  }
  highSurrogate_ = 0;
  if (!typed.empty()) image_.Text(::win::Utf8(typed));
}

LRESULT ImagePeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      if (image_.Transparent()) {
        // Behind a transparent picture is the parent's face.
        const auto dc = reinterpret_cast<HDC>(wp);
        NativeWindow* parent = From(GetParent(Hwnd()));
        HBRUSH face = parent ? parent->ControlColour(dc) : nullptr;
        RECT r;
        GetClientRect(Hwnd(), &r);
        FillRect(dc, &r, face ? face : GetSysColorBrush(COLOR_BTNFACE));
      }
      // Erasing is reported as done in either case; an opaque picture is left to Paint, which
      // fills what the picture does not cover, so the background does not flash through.
      return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, CursorId(image_.GetCursor())));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Press(msg, lp); return 0;
    case WM_GETDLGCODE: {
      if (!image_.TakesKeys) break;
      // The arrows, and Supr and Escape, are the picture's, not the dialog keys'; while a
      // text is typed, every key is.
      const auto* key = reinterpret_cast<const MSG*>(lp);
      // The dialog manager can ask with a null lp, when it has no particular message in mind,
      // hence the check. Claiming the message keeps IsDialogMessage from taking Escape as a
      // cancel.
      const bool own = key && key->message == WM_KEYDOWN &&
                       (image_.TakesText() || key->wParam == VK_ESCAPE || key->wParam == VK_DELETE);
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (own ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
      if (const Key key = KeyOf(wp); key != Key::None) image_.KeyDown(key, GetKeyState(VK_SHIFT) < 0);
      return 0;
    case WM_CHAR: Typed(static_cast<wchar_t>(wp)); return 0;
    case WM_KILLFOCUS:
      if (image_.TakesKeys) image_.KeyboardLost();
      break;
    case WM_MOUSEMOVE: {
      const HeldButtons held{(wp & MK_LBUTTON) != 0, (wp & MK_RBUTTON) != 0, (wp & MK_MBUTTON) != 0,
                             (wp & MK_SHIFT) != 0};
      image_.MouseMove(held, Units(GET_X_LPARAM(lp)), Units(GET_Y_LPARAM(lp)));
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (GetCapture() == Hwnd()) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns; the flag, set for this scope,
        // keeps that handler from calling CaptureLost for a press that ends properly with the
        // MouseUp below.
        const auto releasing = ui::FlagFor(releasing_);
        ReleaseCapture();
      }
      image_.MouseUp(ButtonOf(msg), Units(GET_X_LPARAM(lp)), Units(GET_Y_LPARAM(lp)));
      return 0;
    case WM_CAPTURECHANGED:
      // Taken away before the release (a message box, another program): the press has no
      // release to come.
      if (!releasing_) image_.CaptureLost();
      return 0;
    default: break;
  }
  return ControlPeer::Handle(msg, wp, lp);
}

}  // namespace ui::win32
