#include "recording_marks_window.h"

#include <algorithm>
#include <utility>

#include "mark_window.h"
#include "monitor_places.h"
#include "platform/scrolling.h"
#include "shown_windows.h"
#include "win32/wide_string.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kFrameClass[] = L"KelvoraRecordingFrame";
constexpr wchar_t kBarClass[] = L"KelvoraRecordingBar";
constexpr wchar_t kStop[] = L"Detener";
// The widest time the bar shows, so that it keeps its size as the time grows.
constexpr wchar_t kWidestTime[] = L"Grabando 00:00:00";
constexpr COLORREF kFrameColour = RGB(230, 20, 40);
constexpr COLORREF kFrameEdge = RGB(255, 255, 255);
constexpr COLORREF kBarBack = RGB(32, 32, 32);
constexpr COLORREF kButtonBack = RGB(200, 30, 45);

enum Side { kTop, kBottom, kLeft, kRight };

// A strip of the frame: red, with its outer line white, so that it shows over dark and
// light pictures alike.
LRESULT CALLBACK FrameProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      const win::PaintDc dc(window);
      RECT r{};
      GetClientRect(window, &r);
      const win::GdiObject<HBRUSH> red(CreateSolidBrush(kFrameColour)), white(CreateSolidBrush(kFrameEdge));
      FillRect(dc.Get(), &r, red.Get());
      RECT edge = r;
      switch (static_cast<Side>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        case kTop: edge.bottom = edge.top + 1; break;
        case kBottom: edge.top = edge.bottom - 1; break;
        case kLeft: edge.right = edge.left + 1; break;
        case kRight: edge.left = edge.right - 1; break;
      }
      FillRect(dc.Get(), &edge, white.Get());
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

// The topmost shown window of another program that a grab of the area takes whole.
HWND WindowThatIs(const imaging::Rect& area) {
  struct Search {
    imaging::Rect area;
    HWND found = nullptr;
  } search{area};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (!ShownWindowOfOthers(window)) return TRUE;
        const std::optional<WindowBounds> bounds = BoundsOf(window);
        if (!bounds || !(AreaToGrab(*bounds) == s.area)) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<imaging::Rect> MonitorAreas() {
  std::vector<imaging::Rect> areas;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<imaging::Rect>*>(data)->push_back(AreaOf(monitor));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace

RecordingMarksWindow::RecordingMarksWindow(const imaging::Rect& area) : area_(area) {
  recorded_ = WindowThatIs(area);
  if (!recorded_) {
    const std::vector<imaging::Rect> monitors = MonitorAreas();
    if (std::find(monitors.begin(), monitors.end(), area) != monitors.end()) monitor_ = area;
  }
  const HMONITOR own = MonitorOf(area);
  dpi_ = DpiOf(own);
  font_ = MarkFont(dpi_);
  RegisterMarkClass(kFrameClass, &FrameProc);
  RegisterMarkClass(kBarClass, &BarProc);
  for (std::size_t side = 0; side < frame_.size(); ++side) {
    frame_[side] = win::UniqueWindow(CreateMarkWindow(kFrameClass));
    if (frame_[side].Get()) SetWindowLongPtrW(frame_[side].Get(), GWLP_USERDATA, static_cast<LONG_PTR>(side));
  }
  PlaceFrame();
  bar_ = win::UniqueWindow(CreateMarkWindow(kBarClass));
  if (!bar_.Get()) return;
  SetWindowLongPtrW(bar_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const win::ScreenDc screen;
  const win::SelectGuard font(screen.Get(), font_.Get());
  SIZE time{}, stop{};
  GetTextExtentPoint32W(screen.Get(), kWidestTime, static_cast<int>(wcslen(kWidestTime)), &time);
  GetTextExtentPoint32W(screen.Get(), kStop, static_cast<int>(wcslen(kStop)), &stop);
  stopWidth_ = stop.cx;
  const int pad = Scaled(8, dpi_);
  const int width = time.cx + stop.cx + 4 * pad, height = time.cy + pad + Scaled(4, dpi_);
  const int thickness = std::max(3, Scaled(3, dpi_));
  std::optional<imaging::Rect> place = BarPlace(area, width, height, AreaOf(own), thickness + Scaled(4, dpi_));
  // No room beside the area on its monitor: on another, at its top; on none, no bar (one
  // over the area would be in the frames).
  if (!place) place = OnAnotherMonitor(own, width, height, area);
  if (place)
    SetWindowPos(bar_.Get(), HWND_TOPMOST, place->left, place->top, place->Width(), place->Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void RecordingMarksWindow::PlaceFrame() {
  const int t = std::max(3, Scaled(3, dpi_));
  const imaging::Rect& a = area_;
  const imaging::Rect strips[] = {
      {a.left - t, a.top - t, a.right + t, a.top},
      {a.left - t, a.bottom, a.right + t, a.bottom + t},
      {a.left - t, a.top, a.left, a.bottom},
      {a.right, a.top, a.right + t, a.bottom},
  };
  for (std::size_t side = 0; side < frame_.size(); ++side) {
    if (!frame_[side].Get()) continue;
    const imaging::Rect& s = strips[side];
    SetWindowPos(frame_[side].Get(), HWND_TOPMOST, s.left, s.top, s.Width(), s.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

void RecordingMarksWindow::ShowTime(const std::string& elapsed) {
  // Once a second the text changes: the frames between need no repaint.
  std::wstring time = win::Wide(elapsed);
  if (time == time_) return;
  time_ = std::move(time);
  if (!bar_.Get()) return;
  InvalidateRect(bar_.Get(), nullptr, FALSE);
  UpdateWindow(bar_.Get());
}

RECT RecordingMarksWindow::ButtonRect() const {
  RECT r{};
  GetClientRect(bar_.Get(), &r);
  const int inset = Scaled(3, dpi_);
  return {r.right - inset - stopWidth_ - Scaled(16, dpi_), r.top + inset, r.right - inset, r.bottom - inset};
}

bool RecordingMarksWindow::StopAsked() {
  if (asked_ || !bar_.Get() || !IsWindowVisible(bar_.Get()) || !PrimaryDown()) return asked_;
  POINT p{};
  if (!GetCursorPos(&p) || WindowFromPoint(p) != bar_.Get()) return false;
  ScreenToClient(bar_.Get(), &p);
  const RECT button = ButtonRect();
  asked_ = PtInRect(&button, p) != FALSE;
  return asked_;
}

bool RecordingMarksWindow::Gone() {
  if (recorded_) return !IsWindow(recorded_) || !IsWindowVisible(recorded_) || IsIconic(recorded_);
  const std::vector<imaging::Rect> monitors = MonitorAreas();
  if (monitor_) return std::find(monitors.begin(), monitors.end(), *monitor_) == monitors.end();
  return std::none_of(monitors.begin(), monitors.end(), [this](const imaging::Rect& m) {
    return m.left < area_.right && area_.left < m.right && m.top < area_.bottom && area_.top < m.bottom;
  });
}

void RecordingMarksWindow::PaintBar(HDC dc) {
  RECT r{};
  GetClientRect(bar_.Get(), &r);
  const win::GdiObject<HBRUSH> back(CreateSolidBrush(kBarBack)), button(CreateSolidBrush(kButtonBack));
  FillRect(dc, &r, back.Get());
  const win::SelectGuard font(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT stop = ButtonRect();
  RECT time{r.left + Scaled(8, dpi_), r.top, stop.left, r.bottom};
  DrawTextW(dc, time_.c_str(), static_cast<int>(time_.size()), &time, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
  FillRect(dc, &stop, button.Get());
  DrawTextW(dc, kStop, -1, &stop, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK RecordingMarksWindow::BarProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* marks = reinterpret_cast<RecordingMarksWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      if (marks) {
        const win::PaintDc dc(window);
        marks->PaintBar(dc.Get());
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace platform::win32
