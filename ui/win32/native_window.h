// A native window bound to the C++ object that handles its messages. Our own window
// classes bind at WM_NCCREATE through the creation parameter; system controls (buttons,
// edits, statics) are bound right after creation, and their parents pass their
// notifications on. No exception leaves a window procedure: a failure goes to the
// application's default failure handler.
#pragma once
#include <windows.h>

#include <string>

namespace ui::win32 {

// A window's text as it is now.
std::wstring WindowText(HWND hwnd);
// An RGB colour of a control (0x00BBGGRR), or the system's button face for -1.
COLORREF FaceColour(int colour);
// Makes the thread's last message time now. Under Wine the X server moves the keyboard
// to one of our windows only with a time later than its last move, and Wine gives it the
// thread's last message time: after a click on the shell's window that time is older
// than the shell's own move, and the keys would stay with the shell.
void TakeMessageTimeNow(HWND window);

class NativeWindow {
 public:
  NativeWindow() = default;
  virtual ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  static NativeWindow* From(HWND hwnd);
  // The same for a window of one of our own classes only, null for any other (a system
  // dialog may keep data of its own where we keep the object).
  static NativeWindow* OwnFrom(HWND hwnd);

  // A notification of a system control (WM_COMMAND from it to its parent).
  virtual void Command(WORD) {}
  // The brush a system control is drawn on (WM_CTLCOLORSTATIC and the like), or null.
  virtual HBRUSH ControlColour(HDC) { return nullptr; }
  // Draws a system control made to be drawn by its owner (WM_DRAWITEM to its parent).
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}

 protected:
  // One of our own classes (registered on first use with the given background).
  void CreateOwn(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text, int x, int y,
                 int w, int h, HWND parent, HMENU menuOrId);
  // A system control class.
  void CreateSystem(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text, int x, int y,
                    int w, int h, HWND parent, int id);
  virtual LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  // Passes WM_COMMAND, the colour requests and the drawing of system-control children on
  // to them.
  bool RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

}  // namespace ui::win32
