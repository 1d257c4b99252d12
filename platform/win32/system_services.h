// The system services on Windows.
#pragma once
#include "platform/services.h"
#include <windows.h>

#include <functional>

#include "win32/handles.h"

namespace platform::win32 {

// The named semaphore "PROGRAM_NAME", kept open for the life of the first instance.
class SemaphoreGuard : public InstanceGuard {
 public:
  bool ClaimFirstInstance() override;

 private:
  win::UniqueHandle semaphore_;
};

class SystemFolders : public Folders {
 public:
  std::string TempFolder() override;
  std::string DocumentsFolder() override;
};

class SystemDesktop : public Desktop {
 public:
  ScreenSize VirtualScreen() override;
  ScreenSize PrimaryScreen() override;
  ScreenSize WorkArea() override;
  int DisplayDepth() override;
};

class SystemSleeper : public Sleeper {
 public:
  void Sleep(int milliseconds) override;
};

// The shell's notification icon of the main window, which is told once it exists. The
// icon is removed when this object goes, however the program ends.
class ShellNotificationIcon : public NotificationIcon {
 public:
  ~ShellNotificationIcon() override { Remove(); }
  void SetOwner(std::function<HWND()> owner) { owner_ = std::move(owner); }
  bool Add(const std::string& tip) override;
  void Remove() override;
  bool Shown() const override { return shownBy_ != nullptr; }
  void AddAgain(const std::string& tip) override;

 private:
  std::function<HWND()> owner_;
  HWND shownBy_ = nullptr;
  win::UniqueIcon icon_;
};

struct SystemServices {
  SemaphoreGuard guard;
  SystemFolders folders;
  SystemDesktop desktop;
  SystemSleeper sleeper;
  ShellNotificationIcon notificationIcon;
  Services services{guard, folders, desktop, sleeper, notificationIcon};
};

}  // namespace platform::win32
