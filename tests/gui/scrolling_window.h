// A window of the test that scrolls: a known tall picture under a header that stays, in
// a child with the system's vertical scroll bar. The wheel moves it an odd number of
// pixels a notch, the scroll bar by its arrows, page and thumb; it repaints at once.
#pragma once
#include <windows.h>

#include "imaging/picture.h"

class ScrollingWindow {
 public:
  static constexpr int kHeader = 30;
  static constexpr int kNotch = 37;  // pixels a wheel notch scrolls

  // At (left, top) of the screen: the child's client area `width` by `height` (the header
  // and the page shown under it), the page `pageHeight` tall.
  ScrollingWindow(int left, int top, int width, int height, int pageHeight);
  ~ScrollingWindow();
  ScrollingWindow(const ScrollingWindow&) = delete;
  ScrollingWindow& operator=(const ScrollingWindow&) = delete;

  HWND Window() const { return window_; }
  HWND Page() const { return page_; }
  // The header over the whole page, as a stitch of it all must show it.
  const imaging::Picture& Whole() const { return whole_; }
  int Offset() const { return offset_; }
  // The child's client area on the screen (the content, without the scroll bar).
  RECT ContentOnScreen() const;
  // Lets the windows paint and answer, for the time given.
  void Pump(DWORD milliseconds) const;
  // Scrolls as the wheel does, by notches down.
  void Wheel(int notches);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void ScrollTo(int offset);
  void Paint(HDC dc) const;
  int Visible() const;  // page rows shown

  imaging::Picture whole_;
  int width_, height_;
  int offset_ = 0;
  int wheelRest_ = 0;
  HWND window_ = nullptr;
  HWND page_ = nullptr;
};
