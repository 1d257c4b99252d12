/*
 * Shows a captured screen dimmed in a topmost popup, with a bright region, its frame, a size
 * label, a prompt and a magnifier on top. Mouse and key messages go to the shared FrozenScreen,
 * which holds the state; Follow then computes a fresh FrozenLook, invalidates where it differs
 * from shown_ and repaints at once. Paint works mostly from shown_ and enlarged_, so both must be
 * current before a paint can come. A timer keeps asking for the keyboard until a key arrives or
 * the tries run out.
 */
#include "frozen_screen_window.h"

#include <shellscalingapi.h>

#include <algorithm>

#include "imaging/magnifier.h"
#include "picture_dib.h"
#include "win32/wide_string.h"

namespace ui::win32 {

namespace {

constexpr int kFactor = 8;  // the magnifier's enlargement
constexpr UINT_PTR kAskAgain = 1;

// The cross to choose with; over the edges of a region drawn, the arrows that say they
// can be dragged.
WORD CursorOver(int edges) {
  using S = ui::FrozenScreen;
  const bool across = edges & (S::kLeft | S::kRight), down = edges & (S::kTop | S::kBottom);
  if (across && down) {
    // A corner lies on the falling diagonal when left goes with top or right with bottom. Left and
    // top compare kLeft with kLeft, right and bottom compare 0 with 0, both true; left and bottom
    // compare kLeft with 0 and get the other arrow.
    const bool falling = (edges & S::kLeft) == ((edges & S::kTop) ? S::kLeft : 0);
    return falling ? 32642 : 32643;  // IDC_SIZENWSE, IDC_SIZENESW
  }
  if (across) return 32644;  // IDC_SIZEWE
  if (down) return 32645;    // IDC_SIZENS
  return 32515;              // IDC_CROSS
}

constexpr UINT_PTR kCopiedShown = 2;  // "Copiado #RRGGBB" in the magnifier
constexpr int kAsks = 14;  // at 150 ms: two seconds
constexpr COLORREF kOutlineColour = RGB(0, 120, 215);
constexpr COLORREF kTextBack = RGB(32, 32, 32);

// The origin can be negative, when a monitor lies left of or above the primary one: with an origin
// of -1920, a screen x of -1900 becomes 20 in the window.
RECT RectOf(const imaging::Rect& r, imaging::Point origin) {
  return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// The frame's four strips, inside the outline.
void FrameStrips(const RECT& o, int f, RECT (&strips)[4]) {
  // The side strips take only the height between the other two, so the corners are not covered
  // twice. The min and max keep the strips inside an outline thinner than the frame: 3 pixels high
  // with a frame of 2, the top is rows 0 to 2, the bottom 1 to 3, and the sides run from 2 to 1,
  // which counts as empty and is skipped.
  strips[0] = {o.left, o.top, o.right, std::min(o.top + f, o.bottom)};
  strips[1] = {o.left, std::max(o.bottom - f, o.top), o.right, o.bottom};
  strips[2] = {o.left, o.top + f, std::min(o.left + f, o.right), o.bottom - f};
  strips[3] = {std::max(o.right - f, o.left), o.top + f, o.right, o.bottom - f};
}

void AddRect(HRGN to, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  const win::GdiObject<HRGN> part(CreateRectRgnIndirect(&r));
  CombineRgn(to, to, part.Get(), RGN_OR);
}

// Where the picture went from dimmed to bright or back, and both frames.
void AddOutlineChange(HRGN to, const FrozenLook& was, const FrozenLook& now) {
  if (!SameRect(was.bright, now.bright)) {
    const win::GdiObject<HRGN> before(CreateRectRgnIndirect(&was.bright)), after(CreateRectRgnIndirect(&now.bright));
    const win::GdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
    // The exclusive or leaves only the pixels that are in one of the two. When a bright region 100
    // wide grows to 110, just the 10 new columns are repainted, not the whole of it.
    CombineRgn(changed.Get(), before.Get(), after.Get(), RGN_XOR);
    CombineRgn(to, to, changed.Get(), RGN_OR);
  }
  if (SameRect(was.outline, now.outline) && was.frame == now.frame) return;
  for (const FrozenLook* look : {&was, &now}) {
    RECT strips[4];
    FrameStrips(look->outline, look->frame, strips);
    for (const RECT& s : strips) AddRect(to, s);
  }
}

void ExcludeRect(HDC dc, const RECT& r) { ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom); }

void DrawLine(HDC dc, const std::wstring& text, RECT r) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

// Each pixel's size on the screen at a DPI, at least one.
int Scaled(int units, int dpi) { return std::max(1, MulDiv(units, dpi, 96)); }

// At the top of the monitor, in the middle, a little off its edge.
RECT PromptPlace(HDC dc, const std::wstring& text, const RECT& monitor, int dpi) {
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  const int pad = Scaled(8, dpi);
  const int w = std::min<int>(extent.cx + 2 * pad, monitor.right - monitor.left);
  const int h = extent.cy + pad;
  const int left = monitor.left + (monitor.right - monitor.left - w) / 2, top = monitor.top + Scaled(16, dpi);
  return {left, top, left + w, top + h};
}

}  // namespace

FrozenScreenWindow::FrozenScreenWindow(FrozenScreen& screen, HWND owner)
    : screen_(screen), dimmed_(imaging::Dimmed(screen.Grab())) {
  const imaging::Point o = screen.Origin();
  // Owned and a tool window: no task-bar button from any shell.
  CreateOwn(L"KelvoraFrozenScreen", WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, L"", o.x, o.y,
            screen.Grab().Width(), screen.Grab().Height(), owner, nullptr);
  // The look has to be there before the window is shown: UpdateWindow sends WM_PAINT at once, and
  // Paint reads shown_, enlarged_ and the font size that LookNow leaves in fontDpi_.
  shown_ = LookNow();
  const imaging::Point p = screen_.Pointer();
  enlarged_ = imaging::Magnified(screen_.Grab(), p.x - o.x, p.y - o.y, Cells(), kFactor);
  ShowWindow(Hwnd(), SW_SHOW);
  UpdateWindow(Hwnd());
}

// The last bit makes the count odd, so there is one middle cell with as many on either side. At 96
// DPI this is 15 cells, or 120 screen pixels at kFactor; at 192 DPI MulDiv gives 30 and the result
// is 31.
int FrozenScreenWindow::Cells() const { return MulDiv(15, DpiAtPointer(), 96) | 1; }

void FrozenScreenWindow::TakeKeyboard() {
  TakeMessageTimeNow(Hwnd());
  SetForegroundWindow(Hwnd());
  SetFocus(Hwnd());
  SetTimer(Hwnd(), kAskAgain, 150, nullptr);
}

void FrozenScreenWindow::GiveKeyboardTo(HWND window) {
  // Without this the next tick would take the keyboard back from the window it is being given to.
  KillTimer(Hwnd(), kAskAgain);
  TakeMessageTimeNow(Hwnd());
  SetForegroundWindow(window);
}

imaging::Point FrozenScreenWindow::ToScreen(LPARAM lp) const {
  const imaging::Point o = screen_.Origin();
  // The halves are signed: with the mouse captured, a drag can leave the window to the left or
  // above, and 0xFFFB must be read as -5, not 65531.
  return {o.x + static_cast<short>(LOWORD(lp)), o.y + static_cast<short>(HIWORD(lp))};
}

int FrozenScreenWindow::DpiAtPointer() const {
  const imaging::Point p = screen_.Pointer();
  UINT x = 0, y = 0;
  const HMONITOR monitor = MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST);
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) || x == 0) return 96;
  return static_cast<int>(x);
}

// Keeps one font and makes it again only when the DPI changes. The old font is then replaced, so a
// handle returned earlier must not be held across a call with another DPI.
HFONT FrozenScreenWindow::TextFont(int dpi) {
  if (!font_ || fontDpi_ != dpi) {
    font_ = win::GdiObject<HFONT>(CreateFontW(-MulDiv(9, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
    fontDpi_ = dpi;
  }
  return font_.Get();
}

// Builds the look from the state of the frozen screen without painting anything. It does leave the
// font for the pointer's DPI in font_ and fontDpi_, which the paint methods use later, so texts
// are drawn in the size they were measured in.
FrozenLook FrozenScreenWindow::LookNow() {
  const imaging::Point o = screen_.Origin();
  const int dpi = DpiAtPointer();
  const RECT monitor = RectOf(screen_.PointerMonitor(), o);
  FrozenLook look;
  look.outline = RectOf(screen_.Outline(), o);
  look.bright = RectOf(screen_.Undimmed(), o);
  look.frame = Scaled(2, dpi);
  const win::ScreenDc dc;
  const win::SelectGuard font(dc.Get(), TextFont(dpi));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  const int pad = Scaled(4, dpi);
  look.lineHeight = metrics.tmHeight;
  if (const std::string size = screen_.SizeLabel(); !size.empty()) {
    look.labelText = win::Wide(size);
    SIZE extent{};
    GetTextExtentPoint32W(dc.Get(), look.labelText.c_str(), static_cast<int>(look.labelText.size()), &extent);
    const int w = extent.cx + 2 * pad, h = extent.cy + pad;
    // Below the rectangle; above it at the monitor's bottom; inside it at the top as well.
    int top = look.outline.bottom + pad;
    // With the monitor's bottom at 1080, an outline ending at 1070, a pad of 4 and a label 18
    // high, the label would end at 1092, so it moves above the outline.
    if (top + h > monitor.bottom) top = look.outline.top - pad - h;
    if (top < monitor.top) top = look.outline.top + pad;
    // std::clamp needs its upper limit not below the lower one; the max keeps that true for a
    // label wider than the monitor, which then starts at the monitor's left.
    const int left = std::clamp<int>(look.outline.left, monitor.left, std::max(monitor.left, monitor.right - w));
    look.label = {left, top, left + w, top + h};
  }
  if (!screen_.Prompt().empty()) look.prompt = PromptPlace(dc.Get(), win::Wide(screen_.Prompt()), monitor, dpi);
  const imaging::Point p = screen_.Pointer();
  const imaging::Rect place = MagnifierPlace(p, screen_.PointerMonitor(), Cells() * kFactor, Scaled(16, dpi));
  look.magnifier = RectOf(place, o);
  look.pointer = {p.x - o.x, p.y - o.y};
  look.pointerText = win::Wide(screen_.PointerLabel());
  const std::string copied = screen_.CopiedLabel();
  look.colourText = win::Wide(copied.empty() ? screen_.ColourLabel() : copied);
  return look;
}

void FrozenScreenWindow::Follow() {
  if (!screen_.Open()) return;  // the window goes now: nothing more to show
  const FrozenLook now = LookNow();
  const win::GdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
  AddOutlineChange(changed.Get(), shown_, now);
  if (!SameRect(shown_.label, now.label) || shown_.labelText != now.labelText) {
    AddRect(changed.Get(), shown_.label);
    AddRect(changed.Get(), now.label);
  }
  if (!SameRect(shown_.prompt, now.prompt)) {
    AddRect(changed.Get(), shown_.prompt);
    AddRect(changed.Get(), now.prompt);
  }
  const bool moved = shown_.pointer.x != now.pointer.x || shown_.pointer.y != now.pointer.y;
  if (shown_.colourText != now.colourText) AddRect(changed.Get(), now.magnifier);
  if (moved || !SameRect(shown_.magnifier, now.magnifier)) {
    AddRect(changed.Get(), shown_.magnifier);
    AddRect(changed.Get(), now.magnifier);
    enlarged_ = imaging::Magnified(screen_.Grab(), now.pointer.x, now.pointer.y, Cells(), kFactor);
  }
  // Must come before UpdateWindow, which paints at once and reads shown_. FALSE leaves out the
  // erasing, as Paint covers the region itself.
  shown_ = now;
  InvalidateRgn(Hwnd(), changed.Get(), FALSE);
  UpdateWindow(Hwnd());
}

void FrozenScreenWindow::PaintMagnifier(HDC dc) {
  const RECT& m = shown_.magnifier;
  DrawPicture(dc, enlarged_, m);
  const win::GdiObject<HBRUSH> back(CreateSolidBrush(kTextBack));
  const int line = shown_.lineHeight;
  const RECT strip{m.left, m.bottom - 2 * line - 2, m.right, m.bottom};
  FillRect(dc, &strip, back.Get());
  FrameRect(dc, &m, back.Get());
  const win::SelectGuard font(dc, TextFont(fontDpi_));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawLine(dc, shown_.pointerText, {strip.left, strip.top + 1, strip.right, strip.top + 1 + line});
  DrawLine(dc, shown_.colourText, {strip.left, strip.top + 1 + line, strip.right, strip.bottom - 1});
}

void FrozenScreenWindow::PaintLabel(HDC dc) {
  const win::GdiObject<HBRUSH> back(CreateSolidBrush(kTextBack));
  FillRect(dc, &shown_.label, back.Get());
  const win::SelectGuard font(dc, TextFont(fontDpi_));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawLine(dc, shown_.labelText, shown_.label);
}

void FrozenScreenWindow::PaintPrompt(HDC dc) {
  const win::GdiObject<HBRUSH> back(CreateSolidBrush(kTextBack));
  FillRect(dc, &shown_.prompt, back.Get());
  const win::SelectGuard font(dc, TextFont(fontDpi_));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawLine(dc, win::Wide(screen_.Prompt()), shown_.prompt);
}

// Each layer over the ones below, their parts clipped away as they are painted: every
// pixel of the area is drawn once, so nothing flickers.
void FrozenScreenWindow::Paint(HDC dc, const RECT& area) {
  // The saved state holds the clip region; RestoreDC brings it back after the exclusions below,
  // which would otherwise stay on the DC.
  const int saved = SaveDC(dc);
  RECT part{};
  if (IntersectRect(&part, &shown_.magnifier, &area)) PaintMagnifier(dc);
  ExcludeRect(dc, shown_.magnifier);
  if (!IsRectEmpty(&shown_.label)) {
    if (IntersectRect(&part, &shown_.label, &area)) PaintLabel(dc);
    ExcludeRect(dc, shown_.label);
  }
  if (!IsRectEmpty(&shown_.prompt)) {
    if (IntersectRect(&part, &shown_.prompt, &area)) PaintPrompt(dc);
    ExcludeRect(dc, shown_.prompt);
  }
  RECT strips[4];
  FrameStrips(shown_.outline, shown_.frame, strips);
  const win::GdiObject<HBRUSH> outline(CreateSolidBrush(kOutlineColour));
  for (const RECT& s : strips) {
    if (IsRectEmpty(&s)) continue;
    FillRect(dc, &s, outline.Get());
    ExcludeRect(dc, s);
  }
  const RECT whole{0, 0, screen_.Grab().Width(), screen_.Grab().Height()};
  // The bright picture is placed by the same whole rectangle as the dimmed one, so their pixels
  // lie exactly over each other; only the part within the area is asked for.
  if (IntersectRect(&part, &shown_.bright, &area)) DrawPicture(dc, screen_.Grab(), whole, &part);
  ExcludeRect(dc, shown_.bright);
  DrawPicture(dc, dimmed_, whole, &area);
  RestoreDC(dc, saved);
}

LRESULT FrozenScreenWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // every pixel is painted
    case WM_PAINT: {
      const win::PaintDc dc(Hwnd());
      Paint(dc.Get(), dc.Area());
      return 0;
    }
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(CursorOver(screen_.EdgesUnderPointer()))));
      return TRUE;
    case WM_MOUSEMOVE:
      screen_.MoveTo(ToScreen(lp));
      Follow();
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(Hwnd());
      screen_.Press(ToScreen(lp));
      Follow();
      return 0;
    case WM_LBUTTONUP:
      screen_.Release(ToScreen(lp));
      ReleaseCapture();
      Follow();
      return 0;
    case WM_RBUTTONDOWN: return 0;  // the release gives up: the press goes to nothing below
    case WM_RBUTTONUP:
    case WM_CLOSE: screen_.Cancel(); return 0;
    case WM_TIMER:
      if (wp == kCopiedShown) {
        KillTimer(Hwnd(), kCopiedShown);
        screen_.ForgetCopied();
        Follow();
        return 0;
      }
      if (wp != kAskAgain) break;
      // Long enough for the shell's own move of the keyboard to be over; not for ever,
      // which would pull the keyboard back from wherever the user takes it.
      if (++asked_ > kAsks) KillTimer(Hwnd(), kAskAgain);
      TakeMessageTimeNow(Hwnd());
      // SetFocus on the window that already has the focus changes nothing, so it is taken off
      // first to make the second call a real request.
      SetFocus(nullptr);
      SetFocus(Hwnd());
      return 0;
    case WM_KEYDOWN: Key(wp); return 0;
    default: break;
  }
  return NativeWindow::Handle(msg, wp, lp);
}

void FrozenScreenWindow::Key(WPARAM key) {
  KillTimer(Hwnd(), kAskAgain);  // a key came: the window has the keyboard
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_ESCAPE: screen_.Cancel(); return;
    case VK_RETURN: screen_.Enter(); return;
    case VK_LEFT: screen_.Arrow(-1, 0, shift); break;
    case VK_RIGHT: screen_.Arrow(1, 0, shift); break;
    case VK_UP: screen_.Arrow(0, -1, shift); break;
    case VK_DOWN: screen_.Arrow(0, 1, shift); break;
    case 'C':
      // Setting a running timer with the same id starts it over, so a second C shows the notice
      // for a full 1500 ms again.
      SetTimer(Hwnd(), kCopiedShown, 1500, nullptr);  // "Copiado" for a moment
      screen_.CopyColour();
      Follow();
      return;
    default: return;
  }
  // Only the arrow keys get here. Without moving the system's pointer too, the next mouse move
  // would send the frozen one back to where the mouse was.
  const imaging::Point p = screen_.Pointer();
  SetCursorPos(p.x, p.y);  // the system's pointer goes along
  Follow();
}

}  // namespace ui::win32
