// The program's icon in the notification area, through the shell.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "platform/notification_icon.h"
#include "win32/handles.h"

namespace platform::win32 {

// The shell's notification icon of the main window, which is told once it exists. The
// icon is removed when this object goes, however the program ends.
class ShellNotificationIcon : public NotificationIcon {
 public:
  ~ShellNotificationIcon() override { Remove(); }
  void SetOwner(std::function<HWND()> owner) { owner_ = std::move(owner); }
  bool Add(const std::string& tip) override;
  void Remove() override;
  bool Shown() const override { return shownBy_ != nullptr; }
  void SetTip(const std::string& tip) override;
  void AddAgain(const std::string& tip) override;

 private:
  std::function<HWND()> owner_;
  HWND shownBy_ = nullptr;
  win::UniqueIcon icon_;
};

}  // namespace platform::win32
