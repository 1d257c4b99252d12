/*
 * Builds a window whose child shows a fixed header over a page of generated pixels, and moves that
 * page as the child's wheel and scroll bar messages ask. The whole picture is made once, before
 * the windows exist, and painting copies two bands out of it, so what is on the screen can be
 * compared pixel by pixel with the source. Each change of position goes through one clamped
 * offset, which both the scroll bar and the painting follow. Messages are handled only while the
 * creating thread pumps them.
 */
#include "scrolling_window.h"

#include <algorithm>
#include <cstdint>

#include "ui/win32/picture_dib.h"
#include "win32/handles.h"

namespace {

// Each row its own (no offset fits but the true one), in colours any true-colour display
// shows exactly.
imaging::Picture PageAndHeader(int width, int pageHeight) {
  imaging::Picture p(width, ScrollingWindow::kHeader + pageHeight, imaging::Layout32());
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < width; ++x) {
      if (y < ScrollingWindow::kHeader) {
        p.SetPixel(x, y, imaging::MakeColour(40, 60 + static_cast<unsigned>(y * 5), 200));
        continue;
      }
      // The row is mixed in whole and the column in steps of five, so pixels 0 to 4 of a row share
      // a colour. The unsigned products wrap, which is well defined.
      std::uint32_t h = static_cast<std::uint32_t>(y) * 2654435761u ^ static_cast<std::uint32_t>(x / 5) * 40503u;
      h ^= h >> 15;
      h *= 2246822519u;
      h ^= h >> 13;
      p.SetPixel(x, y, imaging::MakeColour(h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF));
    }
  return p;
}

constexpr wchar_t kClass[] = L"KelvoraTestScrolling";

}  // namespace

ScrollingWindow::ScrollingWindow(int left, int top, int width, int height, int pageHeight)
    : whole_(PageAndHeader(width, pageHeight)), width_(width), height_(height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &ScrollingWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = kClass;
  // A later instance in the same process finds the class already registered; this call then fails
  // and the windows are still created from the first registration.
  RegisterClassW(&wc);
  RECT child{0, 0, width, height};
  AdjustWindowRectEx(&child, WS_CHILD | WS_VSCROLL, FALSE, 0);
  // AdjustWindowRectEx leaves the scroll bar out of its sum, so its width is added here to keep
  // the client area at the width of the picture.
  const int childWidth = child.right - child.left + GetSystemMetrics(SM_CXVSCROLL);
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, L"Desplazable", WS_POPUP | WS_VISIBLE, left, top,
                            childWidth + 20, height + 20, nullptr, nullptr, wc.hInstance, nullptr);
  // The child's procedure keeps this pointer, so the object must stay at its address while the
  // window lives.
  page_ = CreateWindowExW(0, kClass, L"Pagina", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, childWidth, height, window_,
                          nullptr, wc.hInstance, this);
  ScrollTo(0);
  Pump(500);
}

ScrollingWindow::~ScrollingWindow() {
  // Destroying the parent destroys the child with it.
  if (window_) DestroyWindow(window_);
}

int ScrollingWindow::Visible() const { return height_ - kHeader; }

RECT ScrollingWindow::ContentOnScreen() const {
  RECT r{};
  GetClientRect(page_, &r);
  MapWindowPoints(page_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ScrollingWindow::Pump(DWORD milliseconds) const {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  } while (GetTickCount64() < end);
}

void ScrollingWindow::Wheel(int notches) { ScrollTo(offset_ + notches * kNotch); }

void ScrollingWindow::ScrollTo(int offset) {
  const int page = whole_.Height() - kHeader;
  // With 1600 page rows and 300 visible, the offset stops at 1300, the same limit the bar gets
  // from nMax 1599 and nPage 300.
  offset_ = std::clamp(offset, 0, std::max(0, page - Visible()));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  info.nMax = page - 1;
  info.nPage = static_cast<UINT>(Visible());
  info.nPos = offset_;
  SetScrollInfo(page_, SB_VERT, &info, TRUE);
  InvalidateRect(page_, nullptr, FALSE);
  // Paints before returning, without waiting for the next pump.
  UpdateWindow(page_);
}

// The header, then the page's rows from the offset.
void ScrollingWindow::Paint(HDC dc) const {
  imaging::Picture shown(width_, height_, imaging::Layout32());
  shown.CopyRect({0, 0, width_, kHeader}, whole_, {0, 0, width_, kHeader});
  shown.CopyRect({0, kHeader, width_, height_}, whole_, {0, kHeader + offset_, width_, kHeader + offset_ + Visible()});
  ui::win32::DrawPicture(dc, shown, RECT{0, 0, width_, height_});
}

LRESULT CALLBACK ScrollingWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  auto* self = reinterpret_cast<ScrollingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The outer window is created with a null pointer and so gets default handling.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      const win::PaintDc paint(hwnd);
      self->Paint(paint.Get());
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEWHEEL: {
      self->wheelRest_ += GET_WHEEL_DELTA_WPARAM(wp);
      const int notches = self->wheelRest_ / WHEEL_DELTA;
      // The remainder is kept for wheels that send partial notches: three deltas of -50 add up to
      // -150, which scrolls one notch down and leaves -30.
      self->wheelRest_ -= notches * WHEEL_DELTA;
      self->Wheel(-notches);
      return 0;
    }
    case WM_VSCROLL: {
      const int page = self->Visible();
      switch (LOWORD(wp)) {
        case SB_LINEDOWN: self->ScrollTo(self->offset_ + 11); break;
        case SB_LINEUP: self->ScrollTo(self->offset_ - 11); break;
        case SB_PAGEDOWN: self->ScrollTo(self->offset_ + page); break;
        case SB_PAGEUP: self->ScrollTo(self->offset_ - page); break;
        case SB_TOP: self->ScrollTo(0); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: self->ScrollTo(HIWORD(wp)); break;
        default: break;
      }
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
