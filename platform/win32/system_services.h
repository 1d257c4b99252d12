// The system services on Windows.
#pragma once
#include "platform/services.h"
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "system_capture_key.h"
#include "system_clipboard.h"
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

class SystemMemory : public Memory {
 public:
  std::uint64_t PhysicalBytes() override;
};

class SystemDesktop : public Desktop {
 public:
  ScreenSize VirtualScreen() override;
  ScreenSize WorkArea() override;
  int DisplayDepth() override;
  std::vector<Monitor> Monitors() override;
  ScreenRect MonitorAt(ScreenPoint point) override;
  ScreenPoint Pointer() override;
  std::optional<WindowBounds> WindowUnderPointer() override;
  std::vector<ScreenRect> TopWindows() override;
  void WaitForHiddenWindowsGone() override;

 private:
  static ScreenSize PrimaryScreen();
};

// Waits with the messages of the thread taken and dropped, but for painting and the
// notification icon's (calls from other threads and programs are answered as they come).
// The wait runs from the time of the message being handled, the command that asked for it.
class SystemSleeper : public Sleeper {
 public:
  bool Sleep(int milliseconds, const SecondsLeft& secondsLeft) override;
  void Cancel() override { cancelled_ = true; }

 private:
  bool cancelled_ = false;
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
  void SetTip(const std::string& tip) override;
  void AddAgain(const std::string& tip) override;

 private:
  std::function<HWND()> owner_;
  HWND shownBy_ = nullptr;
  win::UniqueIcon icon_;
};

// The message font through GDI, its grey-level anti-aliasing asked for by name.
class SystemTextDrawing : public TextDrawing {
 public:
  imaging::Coverage Draw(const std::string& text, int height) override;
};

class SystemRandom : public SecureRandom {
 public:
  void Fill(std::uint8_t* bytes, std::size_t count) override;
};

class SystemFolderTree : public FolderTree {
 public:
  std::vector<std::string> Drives() override;
  std::vector<std::string> Subfolders(const std::string& folder) override;
  std::string CurrentFolder() override;
};

struct SystemServices {
  SemaphoreGuard guard;
  SystemFolders folders;
  SystemDesktop desktop;
  SystemSleeper sleeper;
  ShellNotificationIcon notificationIcon;
  SystemFolderTree folderTree;
  SystemClipboard clipboard;
  SystemCaptureKey captureKey;
  SystemMemory memory;
  SystemTextDrawing text;
  SystemRandom random;
  Services services{guard, folders, desktop, sleeper, notificationIcon, folderTree, clipboard, captureKey, memory, text,
                    random};
  // The main window, which the icon and the capture key report to, asked for when needed.
  void SetOwner(const std::function<HWND()>& owner) {
    notificationIcon.SetOwner(owner);
    captureKey.SetOwner(owner);
  }
};

}  // namespace platform::win32
