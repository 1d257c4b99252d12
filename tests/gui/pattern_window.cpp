/*
 * Shows a fixed, computable picture on screen so that a test can compare captured pixels with it.
 * The constructor computes the patterns first, then opens a topmost popup and its child, both of
 * one window class, each handed a pointer to its own picture. Procedure keeps that pointer in the
 * window's user data and paints from it. Painting happens only while messages are dispatched, so a
 * test has to keep calling Pump.
 */
#include "pattern_window.h"

#include "win32/handles.h"
#include "ui/win32/picture_dib.h"

namespace {

imaging::Picture Stripes(int w, int h, unsigned seed) {
  imaging::Picture p(w, h, imaging::Layout32());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Colours that survive any true-colour display exactly.
      const unsigned v = (static_cast<unsigned>(x / 3) * 73u + static_cast<unsigned>(y / 2) * 151u + seed) % 251u;
      // v stays within 0 to 250, so 255 - v cannot go below 5. At x = 3, y = 2 with seed 11, v is
      // 73 + 151 + 11 = 235 and the colour is (235, 20, 109).
      p.SetPixel(x, y, imaging::MakeColour(v, 255 - v, (v * 7) % 256));
    }
  return p;
}

}  // namespace

PatternWindow::PatternWindow(int left, int top, int width, int height, RECT child, unsigned seed)
    : pattern_(Stripes(width, height, seed)),
      childPattern_(Stripes(child.right - child.left, child.bottom - child.top, seed + 86)),
      composite_(pattern_) {
  // composite_ began as a copy of pattern_, which works because pattern_ is declared before it.
  composite_.CopyRect({child.left, child.top, child.right, child.bottom}, childPattern_,
                      {0, 0, childPattern_.Width(), childPattern_.Height()});
  WNDCLASSW wc{};
  wc.lpfnWndProc = &PatternWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = L"KelvoraTestPattern";
  RegisterClassW(&wc);
  // The window keeps the address of pattern_, so the picture has to stay in place for as long as
  // the window lives.
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"Muestra", WS_POPUP | WS_VISIBLE,
                            left, top, width, height, nullptr, nullptr, wc.hInstance, &pattern_);
  child_ = CreateWindowExW(0, wc.lpszClassName, L"Control", WS_CHILD | WS_VISIBLE, child.left, child.top,
                           child.right - child.left, child.bottom - child.top, window_, nullptr, wc.hInstance,
                           &childPattern_);
  Pump(500);
}

PatternWindow::~PatternWindow() {
  // Destroying the parent destroys the child window too.
  if (window_) DestroyWindow(window_);
}

void PatternWindow::Pump(DWORD milliseconds) const {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

LRESULT CALLBACK PatternWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Stored at creation, before a paint can need it.
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  if (msg == WM_PAINT) {
    const auto* picture = reinterpret_cast<const imaging::Picture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const win::PaintDc paint(hwnd);
    const RECT all{0, 0, picture->Width(), picture->Height()};
    ui::win32::DrawPicture(paint.Get(), *picture, all);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, msg, wp, lp);
}
