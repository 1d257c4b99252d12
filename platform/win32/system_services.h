// The system services on Windows.
#pragma once
#include "platform/services.h"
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

struct SystemServices {
  SemaphoreGuard guard;
  SystemFolders folders;
  SystemDesktop desktop;
  SystemSleeper sleeper;
  Services services{guard, folders, desktop, sleeper};
};

}  // namespace platform::win32
