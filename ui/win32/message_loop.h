// The one loop that takes the thread's messages: the program's own, and the nested ones
// of a modal form and of the frozen screen, each until its own end.
#pragma once
#include <windows.h>

#include <functional>

namespace ui::win32 {

// How a message reaches its window.
enum class Keys {
  // Tab, the arrows, Enter and Escape move between the controls of the window the
  // message is for, and the menu bar's keys choose its items.
  Dialog,
  // Straight to the window, which takes every key as its own.
  Plain,
};

// What the loop does when the thread is told to quit.
enum class OnQuit {
  End,
  // Ends, and leaves the quit for the loop outside it.
  EndAndPassOn,
};

class MessageLoop {
 public:
  // The timer window is no dialog: its messages go to it straight.
  explicit MessageLoop(HWND timerWindow) : timerWindow_(timerWindow) {}
  // Takes messages while `goOn` holds, asked before each one.
  void Run(const std::function<bool()>& goOn, Keys keys, OnQuit onQuit) const;

 private:
  void Deliver(MSG& msg) const;

  HWND timerWindow_;
};

}  // namespace ui::win32
