// The bar a scrolling capture shows beside the part: a small topmost window that never
// takes the keyboard from the program being scrolled, with one line of text. Escape
// pressed anywhere, or a click on the bar, asks to end the capture; both are read from
// the keys' state, since the capture's waits let no input through to the program.
#pragma once
#include <windows.h>

#include <string>

#include "platform/scrolling.h"
#include "win32/handles.h"

namespace platform::win32 {

class ScrollingBarWindow : public ScrollingBar {
 public:
  explicit ScrollingBarWindow(const imaging::Rect& part);
  ~ScrollingBarWindow() override;
  ScrollingBarWindow(const ScrollingBarWindow&) = delete;
  ScrollingBarWindow& operator=(const ScrollingBarWindow&) = delete;

  void Show(const std::string& text) override;
  bool EndAsked() override;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc);
  bool PointerOverBar() const;

  imaging::Rect part_;
  int dpi_ = 96;
  win::GdiObject<HFONT> font_;
  HWND window_ = nullptr;
  std::wstring text_;
  bool asked_ = false;
};

}  // namespace platform::win32
