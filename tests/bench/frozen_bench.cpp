// The frozen screen with its real window over the whole virtual screen: the time from the
// end of the grab to the dimmed grab fully painted on every monitor, and from a pointer
// move to what it changed painted (the magnifier over a window; the rectangle, its label
// and the magnifier while dragging). "Painted" is when the X server hands a pixel of the
// screen back, which it does only after every drawing before it.
// Run: build/windows/wine-run build/windows/bin/frozen_bench.exe (on a display).
#include <windows.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "imaging/magnifier.h"
#include "noise_picture.h"
#include "timing.h"
#include "ui/application.h"
#include "ui/frozen_screen.h"
#include "ui/win32/frozen_screen_window.h"
#include "ui/win32/win32_backend.h"
#include "win32/handles.h"

namespace {

constexpr int kOpens = 7, kMoves = 200;

void Painted(int right, int bottom) {
  GdiFlush();
  const win::ScreenDc screen;
  GetPixel(screen.Get(), right - 1, bottom - 1);
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

int main() {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ui::win32::Win32Backend backend;
  ui::Application app(backend);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const imaging::Picture grab = NoisePicture(w, h, imaging::Layout32());
  const imaging::Rect all{left, top, left + w, top + h};
  // Windows in a grid, as a desktop of many programs.
  std::vector<imaging::Rect> windows;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      windows.push_back({left + i * w / 4 + 20, top + j * h / 3 + 20, left + (i + 1) * w / 4 - 20, top + (j + 1) * h / 3 - 20});

  // The floor: a bare topmost popup of the screen's size, shown and given the grab in one
  // transfer.
  std::vector<double> floors;
  for (int i = 0; i < kOpens; ++i) {
    floors.push_back(Ms([&] {
      const HWND bare = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP, left, top, w, h,
                                        nullptr, nullptr, nullptr, nullptr);
      ShowWindow(bare, SW_SHOWNOACTIVATE);
      const HDC dc = GetDC(bare);
      BITMAPINFOHEADER header{sizeof header, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, grab.Pixels().data(), reinterpret_cast<BITMAPINFO*>(&header),
                    DIB_RGB_COLORS, SRCCOPY);
      ReleaseDC(bare, dc);
      Painted(w, h);
      DestroyWindow(bare);
    }));
  }
  std::vector<double> opens, dims;
  for (int i = 0; i < kOpens; ++i) {
    dims.push_back(Ms([&] { (void)imaging::Dimmed(grab); }));
    ui::FrozenScreen screen(grab, {left, top}, {all}, windows, {left + w / 2, top + h / 2});
    std::optional<ui::win32::FrozenScreenWindow> window;
    opens.push_back(Ms([&] {
      window.emplace(screen, nullptr);
      Painted(w, h);
    }));
  }

  ui::FrozenScreen screen(grab, {left, top}, {all}, windows, {100, 100});
  ui::win32::FrozenScreenWindow window(screen, nullptr);
  Painted(w, h);
  const HWND hwnd = window.Hwnd();
  std::vector<double> hovers, drags;
  // Over one window: only the magnifier and its texts change.
  for (int i = 0; i < kMoves; ++i)
    hovers.push_back(Ms([&] {
      SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(100 + i % 300, 100 + (i * 7) % 300));
      Painted(w, h);
    }));
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(400, 300));
  for (int i = 0; i < kMoves; ++i)
    drags.push_back(Ms([&] {
      SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(1200 + (i % 100) * 24, 800 + (i % 100) * 12));
      Painted(w, h);
    }));
  SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);

  std::printf("frozen screen over %dx%d, %d moves:\n", w, h, kMoves);
  std::printf("  end of the grab to painted: median %.1f ms, slowest %.1f ms (the dimming %.1f ms of it)\n",
              Median(opens), Percentile(opens, 100), Median(dims));
  std::printf("  floor, a bare popup shown and given the grab in one transfer: median %.1f ms\n", Median(floors));
  std::printf("  move over a window to painted: median %.2f ms, 95th percentile %.2f ms\n", Median(hovers),
              Percentile(hovers, 95));
  std::printf("  move of a drag to painted: median %.2f ms, 95th percentile %.2f ms\n", Median(drags),
              Percentile(drags, 95));
  return 0;
}
