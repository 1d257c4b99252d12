// The window layer on Windows: peers for the forms and their controls, the message loop
// with its nested loops for modal forms, message boxes, the common dialogs, popup menus
// and timers.
#pragma once
#include <windows.h>

#include <map>

#include "win32/handles.h"
#include "menu_peer.h"
#include "native_window.h"
#include "ui/backend.h"
#include "ui/control.h"
#include "ui/timer.h"

namespace ui::win32 {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;

  FrameExtents Frame(const Form& form) const override;
  int Dpi(const Form& form) const override;
  int SunkenEdge(const Form& form) const override;
  Bounds Desktop() const override;
  void FormCreated(Form& form) override;
  void ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) override;
  bool Ask(const std::string& caption, const std::string& text) override;
  void ShowModal(Form& form) override;
  bool Execute(FileDialog& dialog) override;
  bool Execute(ColorDialog& dialog) override;
  void ShowFrozen(FrozenScreen& screen) override;
  void Popup(PopupMenu& menu, int x, int y) override;
  void PointerPosition(int& x, int& y) const override;
  // The main form's window, once made.
  HWND MainWindow() const { return mainWindow_; }
  void Run() override;
  void Terminate() override;
  void Halt() override;

  // The DPI of the primary monitor now (which may differ from the one at sign-in).
  static int PrimaryDpi();
  // The font the windows were designed with, at the DPI (made once for each).
  HFONT Font(int dpi);
  // What a form's frame, caption and menu bar add to its client area, in pixels at the DPI.
  static SIZE FramePixels(const Form& form, int dpi);
  // Every peer of the control and its children follows a change of DPI.
  static void Rescale(Control& control);
  int NextControlId() { return nextControlId_++; }
  void MenuCommand(int id);
  // The window that timers post to, and the timers by identifier.
  HWND TimerWindow() const;
  void StartTimer(Timer& timer);
  void StopTimer(Timer& timer);
  void TimerTick(UINT_PTR id);

 private:
  // The window a message box of ours belongs to; none while the icon's menu is open.
  HWND MessageOwner() const;
  class TimerWindowImpl;
  class MenuAnchorImpl;
  void CreatePeers(Control& control);
  // Lets a message through: keyboard navigation of the window it belongs to first.
  void Deliver(MSG& msg);
  HWND ActiveOwner() const;

  std::map<int, win::GdiObject<HFONT>> fonts_;
  MenuIds menuIds_;
  std::unique_ptr<TimerWindowImpl> timerWindow_;
  std::unique_ptr<MenuAnchorImpl> menuAnchor_;  // made when the first popup menu opens
  std::map<UINT_PTR, Timer*> timers_;
  std::map<Timer*, UINT_PTR> timerIds_;
  UINT_PTR nextTimerId_ = 1;
  int nextControlId_ = 1000;
  HWND mainWindow_ = nullptr;
  bool terminated_ = false;
};

}  // namespace ui::win32
