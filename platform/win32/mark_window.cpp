/*
 * Prepares small topmost windows: the class comes first, then a window made hidden and without
 * size, then its font; clicks are polled.
 */
#include "mark_window.h"

namespace platform::win32 {

void RegisterMarkClass(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A name already registered keeps its first window procedure.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

HWND CreateMarkWindow(const wchar_t* className) {
  return CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, L"", WS_POPUP, 0, 0, 0, 0,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

win::GdiObject<HFONT> MarkFont(int dpi) {
  // A negative height means character height: 9 points make 12 pixels at 96 DPI, 18 at 144.
  return win::GdiObject<HFONT>(CreateFontW(-MulDiv(9, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
}

// The key state follows the physical buttons, hence the swap check; negative means down.
bool PrimaryDown() { return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0; }

}  // namespace platform::win32
