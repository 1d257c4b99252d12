// Dialogs opened whole inside the work area of their owner's monitor. The system places
// its dialogs by their owner (a file dialog over a window at the screen's right edge, at
// 150 %, has its buttons off the screen), and a form keeps the place it was given.
#pragma once
#include <windows.h>

#include <vector>

#include "win32/handles.h"

namespace ui::win32 {

// Moves the window into the work area of its owner's monitor (its own without an owner),
// narrowing a sizable one that is larger; a window already inside stays where it is.
void KeepInsideWorkArea(HWND window);

// A window whose middle no monitor shows (its monitor was removed, or moved away, while
// it was hidden) is brought whole into the work area of the nearest monitor. A window
// with its middle on a monitor (put partly off the screen by the user), or minimised,
// stays where it is.
void BringOntoAMonitor(HWND window);

// While it lives, each dialog of the system that this thread opens (files, colour, message
// boxes) is kept inside the work area once it has become active and laid itself out (a
// file dialog takes its size after its activation); later moves by the user are left
// alone.
class SystemDialogsInsideWorkArea {
 public:
  SystemDialogsInsideWorkArea();
  ~SystemDialogsInsideWorkArea();
  SystemDialogsInsideWorkArea(const SystemDialogsInsideWorkArea&) = delete;
  SystemDialogsInsideWorkArea& operator=(const SystemDialogsInsideWorkArea&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK PlaceWaiting(HWND, UINT, UINT_PTR timer, DWORD);
  win::UniqueHook hook_;
  std::vector<HWND> seen_;     // activated once already
  std::vector<HWND> waiting_;  // activated, to be placed once the dialog's messages are done
  UINT_PTR timer_ = 0;
  SystemDialogsInsideWorkArea* outer_;
};

}  // namespace ui::win32
