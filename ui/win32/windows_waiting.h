// While a modal box or form is open every other window of the program waits; when it
// closes they take input again and the window the user came from is active, rather than
// whatever window the system would pick next (another program's, as often as not).
#pragma once
#include <windows.h>

#include <vector>

namespace ui::win32 {

class WindowsWaiting {
 public:
  WindowsWaiting(HWND open, HWND back);
  ~WindowsWaiting();
  WindowsWaiting(const WindowsWaiting&) = delete;
  WindowsWaiting& operator=(const WindowsWaiting&) = delete;

 private:
  std::vector<HWND> disabled_;
  HWND back_;
};

}  // namespace ui::win32
