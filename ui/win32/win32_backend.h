// The window layer on Windows: peers for the forms and their controls, the message loop
// with its nested loops for modal forms and the frozen screen, message boxes, the common
// dialogs, popup menus and timers, each of them a unit of its own that this one composes.
#pragma once
#include <windows.h>

#include <memory>

#include "control_ids.h"
#include "font_cache.h"
#include "menu_anchor.h"
#include "menu_peer.h"
#include "message_loop.h"
#include "peer_context.h"
#include "timer_window.h"
#include "ui/backend.h"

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

 private:
  // The window a message box of ours belongs to; none while the icon's menu is open.
  HWND MessageOwner() const;
  HWND ActiveOwner() const;

  FontCache fonts_;
  ControlIds controlIds_;
  MenuIds menuIds_;
  TimerWindow timers_;
  PeerContext peers_{fonts_, controlIds_, timers_, menuIds_};
  MessageLoop loop_{timers_.Hwnd()};
  std::unique_ptr<MenuAnchor> menuAnchor_;  // made when the first popup menu opens
  HWND mainWindow_ = nullptr;
  bool terminated_ = false;
};

}  // namespace ui::win32
