// The frozen screen's window: a borderless topmost popup over every monitor, without a
// task-bar button, that shows the grab dimmed at its real pixels and turns the pointer
// and the keys into the frozen screen's moves. It paints the dimmed grab once; after a
// move only what changed (the outline, the size label, the magnifier) is painted again.
#pragma once
#include <windows.h>

#include <string>

#include "imaging/picture.h"
#include "native_window.h"
#include "ui/frozen_screen.h"
#include "win32/handles.h"

namespace ui::win32 {

// What the window shows over the dimmed grab for one state of the frozen screen, in the
// window's pixels.
struct FrozenLook {
  RECT outline{};  // framed
  int frame = 0;   // the frame's width, inside the outline
  RECT bright{};   // undimmed
  RECT label{};    // the size label while dragging; empty otherwise
  std::wstring labelText;
  RECT prompt{};  // the prompt's line, where one is asked for; empty otherwise
  RECT magnifier{};
  POINT pointer{};  // in the grab's pixels
  std::wstring pointerText, colourText;
  int lineHeight = 0;  // of the texts
};

class FrozenScreenWindow : public NativeWindow {
 public:
  FrozenScreenWindow(FrozenScreen& screen, HWND owner);
  // Under Wine the X server gives the keyboard only to a request newer than its last
  // move of it: asked for again now and then until the window has it.
  void TakeKeyboard();
  void GiveKeyboardTo(HWND window);

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  imaging::Point ToScreen(LPARAM lp) const;
  void Key(WPARAM key);
  FrozenLook LookNow();
  // Paints again what differs between the look shown and the look of the state now.
  void Follow();
  void Paint(HDC dc, const RECT& area);
  void PaintMagnifier(HDC dc);
  void PaintLabel(HDC dc);
  void PaintPrompt(HDC dc);
  int DpiAtPointer() const;
  int Cells() const;  // the magnifier's pixels across: about 120 screen pixels at 96 DPI
  HFONT TextFont(int dpi);

  FrozenScreen& screen_;
  const imaging::Picture dimmed_;
  imaging::Picture enlarged_;  // the magnifier's pixels for the look shown
  FrozenLook shown_;
  win::GdiObject<HFONT> font_;
  int fontDpi_ = 0;
  int asked_ = 0;  // times the keyboard was asked for again
};

}  // namespace ui::win32
