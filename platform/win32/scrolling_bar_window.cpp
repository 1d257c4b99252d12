#include "scrolling_bar_window.h"

#include <optional>

#include "mark_window.h"
#include "monitor_places.h"
#include "win32/wide_string.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kClass[] = L"KelvoraScrollingBar";
constexpr COLORREF kBack = RGB(32, 32, 32);

// Presses of Escape before the bar opened are not a word to end it.
void ForgetPresses() { GetAsyncKeyState(VK_ESCAPE); }

// Escape down now, or pressed since the last look (a quick tap between two looks).
bool EscapePressed() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8001) != 0; }

}  // namespace

ScrollingBarWindow::ScrollingBarWindow(const imaging::Rect& part) : part_(part) {
  const HMONITOR monitor = MonitorOf(part);
  dpi_ = DpiOf(monitor);
  font_ = MarkFont(dpi_);
  RegisterMarkClass(kClass, &Proc);
  // The program being scrolled keeps the keyboard and the wheel.
  window_ = CreateMarkWindow(kClass);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ForgetPresses();
}

ScrollingBarWindow::~ScrollingBarWindow() {
  if (window_) DestroyWindow(window_);
}

void ScrollingBarWindow::Show(const std::string& text) {
  if (!window_) return;
  text_ = win::Wide(text);
  const win::ScreenDc screen;
  const win::SelectGuard font(screen.Get(), font_.Get());
  SIZE extent{};
  GetTextExtentPoint32W(screen.Get(), text_.c_str(), static_cast<int>(text_.size()), &extent);
  const int pad = Scaled(8, dpi_);
  const int width = extent.cx + 2 * pad, height = extent.cy + pad;
  const HMONITOR own = MonitorOf(part_);
  std::optional<imaging::Rect> place = BarPlace(part_, width, height, AreaOf(own), Scaled(6, dpi_));
  // No room beside the part on its monitor: on another, at its top; on none, no bar (one
  // over the part would be in the picture).
  if (!place) place = OnAnotherMonitor(own, width, height, part_);
  if (!place) return;
  SetWindowPos(window_, HWND_TOPMOST, place->left, place->top, place->Width(), place->Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

bool ScrollingBarWindow::PointerOverBar() const {
  POINT p{};
  return GetCursorPos(&p) && WindowFromPoint(p) == window_;
}

bool ScrollingBarWindow::EndAsked() {
  if (!asked_) asked_ = EscapePressed() || (PrimaryDown() && PointerOverBar());
  return asked_;
}

void ScrollingBarWindow::Paint(HDC dc) {
  RECT r{};
  GetClientRect(window_, &r);
  const win::GdiObject<HBRUSH> back(CreateSolidBrush(kBack));
  FillRect(dc, &r, back.Get());
  const win::SelectGuard font(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK ScrollingBarWindow::Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* bar = reinterpret_cast<ScrollingBarWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      if (bar) {
        const win::PaintDc dc(window);
        bar->Paint(dc.Get());
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace platform::win32
