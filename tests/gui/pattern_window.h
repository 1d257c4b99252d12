// A window of the test with a known pattern of pixels, kept in front of everything, with
// one child window of its own pattern.
#pragma once
#include <windows.h>

#include "imaging/picture.h"

class PatternWindow {
 public:
  // The window at (left, top) of the screen, width by height, without a frame; the child
  // at (childLeft, childTop) inside it. Windows of other seeds show other stripes.
  PatternWindow(int left, int top, int width, int height, RECT child, unsigned seed = 11);
  ~PatternWindow();
  PatternWindow(const PatternWindow&) = delete;
  PatternWindow& operator=(const PatternWindow&) = delete;

  HWND Window() const { return window_; }
  HWND Child() const { return child_; }
  // What each window shows.
  const imaging::Picture& Pattern() const { return pattern_; }
  const imaging::Picture& ChildPattern() const { return childPattern_; }
  // What the window shows as a whole: its pattern with the child's over it.
  const imaging::Picture& Composite() const { return composite_; }
  // Lets the windows paint.
  void Pump(DWORD milliseconds) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  imaging::Picture pattern_;
  imaging::Picture childPattern_;
  imaging::Picture composite_;
  HWND window_ = nullptr;
  HWND child_ = nullptr;
};
